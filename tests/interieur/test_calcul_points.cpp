/*
 * Checks the score of a dart at integer coordinates, with the centre at (0, 0), x to the right and
 * y up, and some vector helpers. Named examples fix single points on rings and sector edges, a
 * count over the whole square and a walk along the axes fill in the points between, and other
 * slots go to the ends of the int range. Qt Test runs a slot once for each row of the slot with
 * the same name plus _data, so the column names must match the QFETCH names.
 */
#include <QtTest>
#include <cmath>
#include <limits>
#include <map>

#include "board/calcul_points.h"

class TestCalculPoints : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The distance is rounded to a whole number before the ring is chosen. A direction on a sector
    // edge belongs to the sector clockwise of it, so 45 degrees is 1 and 90 is 18. Straight up is
    // the exception: it counts as 360 and stays with 5.
    void exemples_du_plateau_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("points");

        QTest::newRow("straight up is 360, sector 5, double") << 0 << 23 << 10;
        QTest::newRow("straight right, sector 18, double") << 23 << 0 << 36;
        QTest::newRow("straight down, sector 13, double") << 0 << -23 << 26;
        QTest::newRow("straight left, sector 10, double") << -23 << 0 << 20;
        QTest::newRow("upper-right corner is off the board") << 25 << 25 << 0;
        QTest::newRow("lower-left corner is off the board") << -25 << -25 << 0;
        QTest::newRow("centre is the bull") << 0 << 0 << 50;
        QTest::newRow("next to the centre is the bull") << 1 << 0 << 50;
        QTest::newRow("3.16 rounds to 3, bull") << 1 << 3 << 50;
        QTest::newRow("3.61 rounds to 4, inner single 20") << 2 << 3 << 20;
        QTest::newRow("56 degrees, inner single 1") << 3 << 2 << 1;
        QTest::newRow("upper-right diagonal belongs to 1") << 7 << 7 << 1;
        QTest::newRow("upper-left diagonal belongs to 5, triple") << -8 << 8 << 15;
        QTest::newRow("lower-left diagonal belongs to 6, triple") << -8 << -8 << 18;
        QTest::newRow("10.44 rounds to 10, inner single") << 10 << 3 << 1;
        // (1, 12) lies at 12.04, which rounds to 12, in the triple ring. The x of 1 matters: at x
        // = 0 the dart falls to sector 5.
        QTest::newRow("triple 20 is the top score") << 1 << 12 << 60;
        QTest::newRow("straight up on the triple ring") << 0 << 12 << 15;
        QTest::newRow("just right of up, double 20") << 1 << 25 << 40;
        QTest::newRow("just left of up, double 5") << -1 << 25 << 10;
        QTest::newRow("25.495 rounds onto the double ring") << 25 << 5 << 2;
        QTest::newRow("25.71 rounds off the board") << 25 << 6 << 0;
    }
    void exemples_du_plateau() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, points);
        QCOMPARE(calcul_points(x, y), points);
    }

    // The counts add up to 51 * 51 = 2601 points. A score that should not exist adds a key to the
    // map and fails the comparison too. Counts do not tell where a score lies, so two swapped
    // sectors are caught by the examples, not here.
    void repartition_sur_tout_le_carre() {
        std::map<int, int> occurrences;
        for (int x = -25; x <= 25; ++x) {
            for (int y = -25; y <= 25; ++y) {
                ++occurrences[calcul_points(x, y)];
            }
        }
        // A score reached in two ways has one count: 12 is a double 6 or a triple 4. The upward
        // axis crosses the triple ring at 11 to 14 and goes to 5, hence 43 times 15 but 36 times
        // 60.
        const std::map<int, int> attendues{
            {0, 548},  {1, 118},  {2, 92},   {3, 39},  {4, 118},  {5, 131},  {6, 118}, {8, 92},
            {10, 219}, {12, 131}, {13, 122}, {15, 43}, {18, 161}, {20, 202}, {26, 93}, {30, 40},
            {36, 93},  {39, 40},  {40, 88},  {50, 37}, {54, 40},  {60, 36},
        };
        QCOMPARE(occurrences, attendues);
    }

    // Every pair of ints scores: the squares leave the int range from 46341
    // on, and INT_MIN's doubled square leaves the signed 64-bit range.
    void loin_du_plateau_sur_toute_l_etendue_des_int_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        constexpr int min = std::numeric_limits<int>::min();
        constexpr int max = std::numeric_limits<int>::max();
        QTest::newRow("46341 to the right") << 46341 << 0;
        QTest::newRow("46341 below") << 0 << -46341;
        QTest::newRow("(100000, 100000)") << 100000 << 100000;
        QTest::newRow("(-100000, 100000)") << -100000 << 100000;
        QTest::newRow("INT_MAX up") << 0 << max;
        QTest::newRow("INT_MIN down") << 0 << min;
        QTest::newRow("INT_MAX right") << max << 0;
        QTest::newRow("INT_MIN left") << min << 0;
        QTest::newRow("one right of INT_MAX up") << 1 << max;
        QTest::newRow("one left of INT_MIN down") << -1 << min;
        QTest::newRow("(INT_MAX, INT_MAX)") << max << max;
        QTest::newRow("(INT_MIN, INT_MIN)") << min << min;
        QTest::newRow("(INT_MIN, INT_MAX)") << min << max;
        QTest::newRow("(INT_MAX, INT_MIN)") << max << min;
    }
    void loin_du_plateau_sur_toute_l_etendue_des_int() {
        QFETCH(int, x);
        QFETCH(int, y);
        QCOMPARE(calcul_points(x, y), 0);
    }

    // The vector helpers at the ends of the int range: products exact,
    // angles within 0..180.
    void aides_exactes_aux_extremes() {
        constexpr int min = std::numeric_limits<int>::min();
        constexpr int max = std::numeric_limits<int>::max();
        const long double deux_63 = std::ldexp(1.0L, 63);
        const long double deux_32 = std::ldexp(1.0L, 32);
        // Compared with == because the products must be exact: min * min is 2^62, and twice that
        // is 2^63.
        QVERIFY(dot_product({min, min}, {min, min}) == deux_63);
        QVERIFY(dot_product({min, max}, {max, min}) == -deux_63 + deux_32);
        // This is (2^62 - 2^32 + 1) - 2^62. The first product needs 62 bits, so a helper working
        // in double, with 53, would lose the final 1.
        QVERIFY(determinant({max, min}, {min, max}) == 1 - deux_32);
        QVERIFY(determinant({min, min}, {max, min}) == deux_63 - std::ldexp(1.0L, 31));
        // QCOMPARE allows doubles a relative difference of about 1e-12, still fine enough to tell
        // these two lengths apart.
        QCOMPARE(length({min, 0}), 2147483648.0);
        QCOMPARE(length({0, max}), 2147483647.0);

        // Long vectors on one line: the same direction and the opposite one.
        for (const Vecteur v : {Vecteur{max, max - 1}, Vecteur{max - 1, -max}, Vecteur{min, min}}) {
            // A NaN, as acos gives for a cosine rounded above 1, fails this comparison as well.
            QVERIFY2(inner_angle(v, v) < 1e-3, qPrintable(QString::number(inner_angle(v, v))));
        }
        // (INT_MIN, INT_MIN) is left out here, since negating INT_MIN overflows an int.
        for (const Vecteur v : {Vecteur{max, max - 1}, Vecteur{max - 1, -max}}) {
            const double oppose = inner_angle(v, {-v.x, -v.y});
            QVERIFY2(oppose > 180 - 1e-3 && oppose <= 180, qPrintable(QString::number(oppose)));
        }
    }

    void axes_ont_leur_secteur() {
        // Rings along each axis: bull to 3, then inner single, triple, outer single, double.
        const int multiplicateurs[] = {1, 3, 1, 2};
        // The last radius of each ring. The final 25 equals the largest r below, so the search for
        // the ring stops inside the array.
        const int bornes[] = {10, 14, 20, 25};
        struct Axe {
            int dx, dy, valeur;
        };
        for (const Axe axe : {Axe{0, 1, 5}, Axe{1, 0, 18}, Axe{0, -1, 13}, Axe{-1, 0, 10}}) {
            for (int r = 1; r <= 25; ++r) {
                int anneau = 0;
                while (r > bornes[anneau]) {
                    ++anneau;
                }
                // Up to 3 the bull overrides the sector. Upwards at r = 12 the search stops at
                // index 1, giving 3 * 5 = 15.
                const int attendu = r <= 3 ? 50 : multiplicateurs[anneau] * axe.valeur;
                QCOMPARE(calcul_points(axe.dx * r, axe.dy * r), attendu);
            }
        }
    }

    void angle_dans_le_sens_horaire_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<double>("angle");
        QTest::newRow("same direction is 360, not 0") << 0 << 7 << 360.0;
        QTest::newRow("right") << 7 << 0 << 90.0;
        QTest::newRow("opposite direction is 180") << 0 << -7 << 180.0;
        QTest::newRow("left") << -7 << 0 << 270.0;
    }
    void angle_dans_le_sens_horaire() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(double, angle);
        QCOMPARE(angle_clockwise({0, 25}, {x, y}), angle);
    }
};

QTEST_GUILESS_MAIN(TestCalculPoints)
#include "test_calcul_points.moc"

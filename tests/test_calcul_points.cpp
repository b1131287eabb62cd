#include <QtTest>
#include <map>

#include "board/calcul_points.h"

class TestCalculPoints : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

    void repartition_sur_tout_le_carre() {
        std::map<int, int> occurrences;
        for (int x = -25; x <= 25; ++x) {
            for (int y = -25; y <= 25; ++y) {
                ++occurrences[calcul_points(x, y)];
            }
        }
        const std::map<int, int> attendues{
            {0, 548},  {1, 118},  {2, 92},  {3, 39},  {4, 118}, {5, 131}, {6, 118}, {8, 92},
            {10, 219}, {12, 131}, {13, 122}, {15, 43}, {18, 161}, {20, 202}, {26, 93}, {30, 40},
            {36, 93},  {39, 40},  {40, 88}, {50, 37}, {54, 40}, {60, 36},
        };
        QCOMPARE(occurrences, attendues);
    }

    void axes_ont_leur_secteur() {
        // Rings along each axis: bull to 3, then inner single, triple, outer single, double.
        const int multiplicateurs[] = {1, 3, 1, 2};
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

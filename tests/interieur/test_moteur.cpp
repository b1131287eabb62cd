/*
 * Drives the match engine without a window: a script stands in for chance and a recorder for the
 * screens, so that the tests read the engine's answers in etat_partie and in a list of text lines.
 * A typical test queues draws, calls start_jeu1(), throws for the player with a zone function,
 * then calls suivant() for the computer's throw. Each throw takes two draws, x then y, so the
 * queue must follow the order of the throws. The record is global and shared with the engine;
 * start_jeu1() is what brings it back to its starting values.
 */
#include <QString>
#include <QStringList>
#include <QtTest>

#include "match/ecrans_partie.h"
#include "match/moteur.h"
#include "tirage_scripte.h"

// Data columns carry their values through Qt's meta-type system; this declares to it the type of
// the "plages" and "tirs" columns.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Records every screen the engine asks for, one readable line each, with the
// record's values at the moment of the call.
class EcransEnregistres final : public EcransPartie {
public:
    // Read from the global record during the call, so the line also shows whether the engine had
    // updated it before asking for the screen. A new match gives "tour 1 j0 50-50": turn, side to
    // throw (0 the player, 1 the computer), the player's points, the computer's.
    void ecran_tour() override {
        appels << QStringLiteral("tour %1 j%2 %3-%4")
                      .arg(etat_partie.tour)
                      .arg(etat_partie.joueur_actuel)
                      .arg(etat_partie.points_joueur)
                      .arg(etat_partie.points_ordinateur);
    }
    void ecran_resultat(int lanceur, int points, bool compte) override {
        appels << QStringLiteral("resultat j%1 %2 %3").arg(lanceur).arg(points).arg(compte ? "compte" : "nul");
    }
    void ecran_fin(issue_partie issue, int points_joueur, int points_ordinateur) override {
        // Indexed by the value of issue_partie, so the names must stay in the order of the enum: 0
        // lost, 1 won, 2 draw. A further value would read past the array.
        static const char* const noms[] = {"perdu", "gagne", "egalite"};
        appels << QStringLiteral("fin %1 %2-%3")
                      .arg(noms[static_cast<int>(issue)])
                      .arg(points_joueur)
                      .arg(points_ordinateur);
    }

    QStringList appels;
};

// Hits with known scores, as (x, y) draws.
constexpr std::initializer_list<int> hors_plateau{25, 25};  // 0 points
// Exactly the starting total: one such throw brings a side from 50 to 0.
constexpr std::initializer_list<int> bull{0, 0};            // 50 points
// More than the starting 50, so as a first throw it is void and leaves the total alone.
constexpr std::initializer_list<int> triple_20{1, 12};      // 60 points
// Counts from 50 and leaves 40, without ending the match.
constexpr std::initializer_list<int> double_5{0, 23};       // 10 points

}  // namespace

class TestMoteur : public QObject {
    Q_OBJECT

    EcransEnregistres ecrans;
    // QtTest runs all the slots on one object, so this and the recorder outlive each test, and
    // what a test leaves in them would reach the next if init() did not start afresh.
    TirageScripte tirage;

    // The player's "Suivant": the computer's turn runs inside it.
    void suivant() { jeu1(); }

private Q_SLOTS:
    // QtTest calls this before each test function and, where there is a data table, before each
    // row.
    void init() {
        ecrans = EcransEnregistres{};
        installer_ecrans(ecrans);
        nouveau_tirage(tirage);
    }

    void nouvelle_partie_part_des_valeurs_de_depart() {
        // Leave a limited match finished, then start again.
        tirage.ajouter(triple_20);
        tirage.ajouter(hors_plateau);
        start_jeu1();
        // Set after the start, which puts the limit back to nb_tours_illimite. With 2, one throw
        // each is enough: the turn goes from 1 to 3 and the match ends.
        fixer_nb_tours(2);
        zone_b();
        suivant();
        // Guards the setup: the turn, the limit and the lists of throws must differ from their
        // starting values, or the checks below would prove little.
        QVERIFY(ecrans.appels.last().startsWith("fin"));

        ecrans.appels.clear();
        start_jeu1();
        QCOMPARE(etat_partie.points_joueur, 50);
        QCOMPARE(etat_partie.points_ordinateur, 50);
        QCOMPARE(etat_partie.joueur_actuel, 0);
        QCOMPARE(etat_partie.tour, 1);
        QCOMPARE(etat_partie.nb_tours_nb, nb_tours_illimite);
        QVERIFY(etat_partie.tab_x_joueur.empty() && etat_partie.tab_y_joueur.empty());
        QVERIFY(etat_partie.tab_x_ordi.empty() && etat_partie.tab_y_ordi.empty());
        QCOMPARE(ecrans.appels, QStringList{"tour 1 j0 50-50"});
    }

    // A throw counts when its points do not exceed what the thrower has left: 36 from 36 leaves 0,
    // while 37 from 36 is void and leaves 36. Zero points count, even for a side already at 0.
    void regle_du_depassement_data() {
        QTest::addColumn<int>("lanceur");
        QTest::addColumn<int>("reste");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("reste_apres");
        QTest::addColumn<QString>("ecran");

        QTest::newRow("player: exactly the rest counts") << 0 << 20 << 20 << 0 << "resultat j0 20 compte";
        QTest::newRow("player: one point more is void") << 0 << 20 << 21 << 20 << "resultat j0 21 nul";
        QTest::newRow("player: zero counts at zero") << 0 << 0 << 0 << 0 << "resultat j0 0 compte";
        QTest::newRow("computer: exactly the rest counts") << 1 << 36 << 36 << 0 << "resultat j1 36 compte";
        QTest::newRow("computer: one point more is void") << 1 << 36 << 37 << 36 << "resultat j1 37 nul";
        QTest::newRow("computer: zero counts") << 1 << 50 << 0 << 50 << "resultat j1 0 compte";
    }
    void regle_du_depassement() {
        QFETCH(int, lanceur);
        QFETCH(int, reste);
        QFETCH(int, points);
        QFETCH(int, reste_apres);
        QFETCH(QString, ecran);

        start_jeu1();
        // ajout_score() receives the points alone and finds the thrower in the record, so the side
        // and its rest are set by hand after the start.
        etat_partie.joueur_actuel = lanceur;
        etat_partie.tour = 8;
        // References into the record, not copies, so the comparisons after ajout_score() see what
        // the engine wrote.
        int& compte = lanceur == 0 ? etat_partie.points_joueur : etat_partie.points_ordinateur;
        const int& autre = lanceur == 0 ? etat_partie.points_ordinateur : etat_partie.points_joueur;
        compte = reste;

        ajout_score(points);

        QCOMPARE(compte, reste_apres);
        QCOMPARE(autre, 50);
        QCOMPARE(etat_partie.joueur_actuel, 1 - lanceur);  // the turn passes, void or not
        QCOMPARE(etat_partie.tour, 9);
        QCOMPARE(ecrans.appels.last(), ecran);
    }

    void lancers_tirent_x_puis_y_dans_leur_zone_data() {
        QTest::addColumn<int>("zone");
        QTest::addColumn<std::vector<int>>("plages");  // x min, x max, y min, y max
        QTest::newRow("A, upper left") << 0 << std::vector<int>{-25, 0, 0, 25};
        QTest::newRow("B, upper right") << 1 << std::vector<int>{0, 25, 0, 25};
        QTest::newRow("C, lower left") << 2 << std::vector<int>{-25, 0, -25, 0};
        QTest::newRow("D, lower right") << 3 << std::vector<int>{0, 25, -25, 0};
        QTest::newRow("computer, whole square") << 4 << std::vector<int>{-25, 25, -25, 25};
    }
    void lancers_tirent_x_puis_y_dans_leur_zone() {
        QFETCH(int, zone);
        QFETCH(std::vector<int>, plages);
        // In the order of the "zone" column. Index 4 is the computer's throw, for which
        // joueur_actuel must be 1 and the computer's lists are the ones read.
        void (*const lancers[])() = {zone_a, zone_b, zone_c, zone_d, tourordi};

        start_jeu1();
        etat_partie.joueur_actuel = zone == 4 ? 1 : 0;
        tirage.ajouter({plages[0], plages[3]});  // x at its low end, y at its high end
        lancers[zone]();

        // The script notes the range asked for at each draw. Zone A must ask for (-25, 0) and then
        // (0, 25); drawing y first would swap the pairs.
        QCOMPARE(tirage.plages, (std::vector<std::pair<int, int>>{{plages[0], plages[1]}, {plages[2], plages[3]}}));
        const auto& xs = zone == 4 ? etat_partie.tab_x_ordi : etat_partie.tab_x_joueur;
        const auto& ys = zone == 4 ? etat_partie.tab_y_ordi : etat_partie.tab_y_joueur;
        QCOMPARE(xs, std::vector<int>{plages[0]});
        QCOMPARE(ys, std::vector<int>{plages[3]});
    }

    void tirage_du_jeu_couvre_sa_plage_entiere() {
        TirageAleatoire source(20261215);
        for (auto [min, max] : {std::pair{-25, 0}, std::pair{0, 25}, std::pair{-25, 25}}) {
            bool min_vu = false;
            bool max_vu = false;
            // The widest range holds 51 values, so 5000 even draws meet each about 98 times: an
            // end never seen means a bound left out. The fixed seed makes the draws repeatable.
            for (int i = 0; i < 5000; ++i) {
                const int valeur = source.tirer(min, max);
                QVERIFY(valeur >= min && valeur <= max);
                min_vu = min_vu || valeur == min;
                max_vu = max_vu || valeur == max;
            }
            QVERIFY(min_vu && max_vu);
        }
    }

    // The turn rises by one per throw, and the limit is compared with it only after the
    // computer's. With 3, the match ends at turn 3, after one throw each; with 4, turn 3 is still
    // below, so a second exchange takes it to 5. Limits of 1, 0 or less still give each side one
    // throw.
    void limite_de_tours_data() {
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<int>("lancers_chacun");
        for (const auto& [limite, lancers] :
             {std::pair<qint64, int>{-3, 1}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}}) {
            QTest::addRow("limit %lld", static_cast<long long>(limite)) << limite << lancers;
        }
    }
    void limite_de_tours() {
        QFETCH(qint64, limite);
        QFETCH(int, lancers_chacun);
        // Two throws for each of the four exchanges the loop allows. They all miss, so both totals
        // stay at 50 and the limit alone can end the match.
        for (int i = 0; i < 2 * 4; ++i) {
            tirage.ajouter(hors_plateau);
        }

        start_jeu1();
        fixer_nb_tours(limite);  // after the start, as the turn-limit screen does
        int lancers = 0;
        // The cap of 4 makes a limit that never takes effect fail the comparison below instead of
        // looping for ever.
        while (!ecrans.appels.last().startsWith("fin") && lancers < 4) {
            zone_b();
            suivant();
            ++lancers;
        }

        QCOMPARE(lancers, lancers_chacun);
        QCOMPARE(etat_partie.tab_x_joueur.size(), std::size_t(lancers_chacun));
        QCOMPARE(etat_partie.tab_x_ordi.size(), std::size_t(lancers_chacun));
        QCOMPARE(etat_partie.tour, 2 * lancers_chacun + 1);
        QCOMPARE(ecrans.appels.last(), "fin egalite 50-50");
    }

    // A player who reaches 0 has not won yet: the computer still throws, and a 0 there too makes a
    // draw. The outcome is therefore expected right after the computer's result, never after the
    // player's.
    void partie_finit_juste_apres_le_lancer_de_l_ordinateur_data() {
        QTest::addColumn<std::vector<int>>("tirs");  // player x, y, computer x, y
        QTest::addColumn<QStringList>("appels");

        QTest::newRow("player at 0, computer misses: won")
            << std::vector<int>{0, 0, 25, 25}
            << QStringList{"resultat j0 50 compte", "tour 2 j1 0-50", "resultat j1 0 compte", "fin gagne 0-50"};
        QTest::newRow("player at 0, computer at 0 too: draw")
            << std::vector<int>{0, 0, 0, 0}
            << QStringList{"resultat j0 50 compte", "tour 2 j1 0-50", "resultat j1 50 compte", "fin egalite 0-0"};
        QTest::newRow("computer at 0 first: lost")
            << std::vector<int>{25, 25, 0, 0}
            << QStringList{"resultat j0 0 compte", "tour 2 j1 50-50", "resultat j1 50 compte", "fin perdu 50-0"};
        // The 60 exceeds 50 and is void; the 10 takes the computer from 50 to 40.
        QTest::newRow("nobody at 0: the match goes on")
            << std::vector<int>{1, 12, 0, 23}
            << QStringList{"resultat j0 60 nul", "tour 2 j1 50-50", "resultat j1 10 compte", "tour 3 j0 50-40"};
    }
    void partie_finit_juste_apres_le_lancer_de_l_ordinateur() {
        QFETCH(std::vector<int>, tirs);
        QFETCH(QStringList, appels);
        tirage.ajouter({tirs[0], tirs[1], tirs[2], tirs[3]});
        start_jeu1();
        zone_b();
        suivant();
        // This looks at the row's expected list, not at the recorder's.
        if (appels.last().startsWith("tour")) {  // not over: the next "Suivant" shows the turn
            suivant();
        }
        // The first line recorded is the "tour 1" screen of the start, which the rows leave out.
        QCOMPARE(ecrans.appels.mid(1), appels);
    }

    void stop_decide_sur_les_points_du_moment() {
        // Stopped before a throw: the totals are equal, hence a draw, and stopping adds no throw
        // to the lists.
        start_jeu1();
        fin_jeu1();
        QCOMPARE(ecrans.appels.last(), "fin egalite 50-50");
        QVERIFY(etat_partie.tab_x_joueur.empty() && etat_partie.tab_x_ordi.empty());

        tirage.ajouter(double_5);
        tirage.ajouter(triple_20);
        start_jeu1();
        zone_a();
        suivant();
        // The first call plays the computer's throw, the second shows the player's next turn, from
        // which the match is stopped.
        suivant();
        fin_jeu1();
        QCOMPARE(ecrans.appels.last(), "fin gagne 40-50");  // the computer's 60 was void
        QCOMPARE(etat_partie.tab_x_joueur, std::vector<int>{0});
        QCOMPARE(etat_partie.tab_y_ordi, std::vector<int>{12});
    }
};

// Runs on a QCoreApplication, without a display, so nothing called from here may create a widget.
QTEST_GUILESS_MAIN(TestMoteur)
#include "test_moteur.moc"

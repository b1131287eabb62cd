#include <QtTest>

#include "ecrans_attendus.h"
#include "jeu_de_test.h"
#include "match/ecrans/ecrans_fenetre.h"
#include "match/moteur.h"
#include "tirage_scripte.h"
#include "ui/menus/menu_principal.h"

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Draws as (x, y), with their scores.
const std::vector<int> hors_plateau{25, 25};  // 0
const std::vector<int> bull{0, 0};            // 50
const std::vector<int> triple_20{1, 12};      // 60
const std::vector<int> double_5{0, 23};       // 10

std::vector<int> puis(std::vector<int> premier, const std::vector<int>& second) {
    premier.insert(premier.end(), second.begin(), second.end());
    return premier;
}

QStringList sans_limite(const QStringList& suite) { return QStringList{"JOUER", attendu::mode_infini} + suite; }

QStringList limite_a(const QString& limite, const QStringList& suite) {
    return QStringList{"JOUER", attendu::mode_defini, saisir(limite), "COMMENCER"} + suite;
}

}  // namespace

// The match screens, played with real clicks from the main menu on scripted
// draws.
class TestEcransPartie : public QObject {
    Q_OBJECT

    TirageScripte tirage;

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }

    void init() { nouveau_tirage(tirage); }

    void cleanup() { fermer_fenetre(); }

    void ecran_atteint_par_clics_data() {
        QTest::addColumn<std::vector<int>>("tirages");
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<Ecran>("ecran");
        using namespace attendu;

        QTest::newRow("first turn, no limit") << std::vector<int>{} << sans_limite({}) << tour(1, 50, 50);
        QTest::newRow("first turn, limit 2") << std::vector<int>{} << limite_a("2", {}) << tour(1, 50, 50);
        QTest::newRow("player counted, 0 off the board")
            << hors_plateau << sans_limite({"ZONE B"})
            << resultat("Tu as fait 0 point(s) !\nBien joue !", 50, 26, teinte::vert);
        QTest::newRow("player void names the throw's points")
            << triple_20 << sans_limite({"ZONE B"})
            << resultat("Tu as fait trop de points (60) !\nTon tour est annule !", 40, 32, teinte::rouge);
        QTest::newRow("Suivant: the computer's counted result, not its turn")
            << puis(double_5, double_5) << sans_limite({"ZONE B", "Suivant"})
            << resultat("L'ordinateur a fait 10 point(s) !", 45, 28, teinte::vert);
        QTest::newRow("Suivant: the computer's void result")
            << puis(double_5, triple_20) << sans_limite({"ZONE B", "Suivant"})
            << resultat("L'ordinateur a fait trop de points (60) !\nSon tour est annule !", 37, 35, teinte::rouge);
        QTest::newRow("the player's second turn is turn 3")
            << puis(double_5, double_5) << sans_limite({"ZONE B", "Suivant", "Suivant"}) << tour(3, 40, 40);
        QTest::newRow("Suivant: lost, the player's count first")
            << puis(hors_plateau, bull) << sans_limite({"ZONE B", "Suivant"})
            << fin("Tu as perdu 50-0 !", teinte::rouge);
        QTest::newRow("Suivant: won") << puis(bull, hors_plateau) << sans_limite({"ZONE A", "Suivant"})
                                      << fin("Tu as gagne 0-50 !", teinte::vert);
        QTest::newRow("Stop before any throw: draw")
            << std::vector<int>{} << sans_limite({"Stop"}) << fin("Egalite 50-50 !", teinte::bleu);
        QTest::newRow("limit 2 reached after the computer's first throw")
            << puis(double_5, hors_plateau) << limite_a("2", {"ZONE B", "Suivant"})
            << fin("Tu as gagne 40-50 !", teinte::vert);
    }
    void ecran_atteint_par_clics() {
        QFETCH(std::vector<int>, tirages);
        QFETCH(QStringList, clics);
        QFETCH(Ecran, ecran);
        for (const int valeur : tirages) {
            tirage.ajouter({valeur});
        }
        const MenuOuvert menu;

        VERIFIE(parcourir(clics));

        VERIFIE(verifier_ecran(ecran));
        verifier_disposition();
    }

    void bouton_de_zone_vise_son_quart_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<std::vector<int>>("plages");  // x min, x max, y min, y max
        QTest::newRow("A, upper left") << "ZONE A" << std::vector<int>{-25, 0, 0, 25};
        QTest::newRow("B, upper right") << "ZONE B" << std::vector<int>{0, 25, 0, 25};
        QTest::newRow("C, lower left") << "ZONE C" << std::vector<int>{-25, 0, -25, 0};
        QTest::newRow("D, lower right") << "ZONE D" << std::vector<int>{0, 25, -25, 0};
    }
    void bouton_de_zone_vise_son_quart() {
        QFETCH(QString, zone);
        QFETCH(std::vector<int>, plages);
        tirage.ajouter({plages[0] + plages[1], plages[2] + plages[3]});  // the outer corner, off the board
        const MenuOuvert menu;

        VERIFIE(parcourir(sans_limite({zone})));

        QCOMPARE(tirage.plages, (std::vector<std::pair<int, int>>{{plages[0], plages[1]}, {plages[2], plages[3]}}));
        verifier_ecran(attendu::resultat("Tu as fait 0 point(s) !\nBien joue !", 50, 26, teinte::vert));
    }

    // Seen only for the time of one click, so built here directly.
    void tour_de_l_ordinateur_laisse_les_six_widgets_du_joueur_non_places() {
        const MenuOuvert menu;
        etat_partie = EtatPartie{};
        etat_partie.joueur_actuel = 1;
        etat_partie.tour = 4;
        etat_partie.points_joueur = 12;

        EcransFenetre{}.ecran_tour();

        VERIFIE(verifier_ecran(attendu::tour(4, 12, 50, false)));
        const QList<QWidget*> enfants = enfants_fenetre();
        const QList<QWidget*> six{joueur_titre, joueur_texte, button_a, button_b, button_c, button_d};
        QCOMPARE(six, (QList<QWidget*>{enfants[1], enfants[2], enfants[6], enfants[7], enfants[8], enfants[9]}));
    }

    void recap_ecrit_son_graphique() {
        const MenuOuvert menu;

        VERIFIE(parcourir(sans_limite({"Stop", "RECAP"})));

        QVERIFY(!QImage(menu.chemin("img/recap.jpg")).isNull());
        QCOMPARE(menu_fenetre->windowTitle(), titre::jeu);
        VERIFIE(parcourir({"Menu"}));
        verifier_ecran(attendu::menu());
    }
};

QTEST_MAIN(TestEcransPartie)
#include "test_ecrans_partie.moc"

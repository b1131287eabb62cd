#include <QtTest>
#include <optional>

#include "ecrans_attendus.h"
#include "jeu_de_test.h"
#include "match/moteur.h"
#include "recap/recap.h"
#include "tirage_scripte.h"
#include "touches.h"
#include "ui/menus/menu_principal.h"

Q_DECLARE_METATYPE(QList<Qt::Key>)

namespace {

const QString zero_du_joueur = QStringLiteral("Tu as fait 0 point(s) !\nBien joue !");
const QString zero_de_l_ordinateur = QStringLiteral("L'ordinateur a fait 0 point(s) !");

// The shown buttons of the window, the lowest first.
QList<QPushButton*> boutons_affiches() {
    QList<QPushButton*> boutons;
    for (QWidget* widget : enfants_fenetre()) {
        auto* bouton = qobject_cast<QPushButton*>(widget);
        if (bouton != nullptr && bouton->isVisibleTo(menu_fenetre)) {
            boutons << bouton;
        }
    }
    return boutons;
}

// A mark that stands out on `fond`: among the pixels that the focus
// changes, one far lighter than it and one far darker.
void verifier_marque(const QImage& avec, const QImage& sans, const QColor& fond) {
    constexpr int ecart = 60;
    QCOMPARE(avec.size(), sans.size());
    bool plus_clair = false;
    bool plus_sombre = false;
    for (int y = 0; y < avec.height(); ++y) {
        for (int x = 0; x < avec.width(); ++x) {
            if (avec.pixel(x, y) != sans.pixel(x, y)) {
                const int clarte = avec.pixelColor(x, y).lightness();
                plus_clair = plus_clair || clarte >= fond.lightness() + ecart;
                plus_sombre = plus_sombre || clarte <= fond.lightness() - ecart;
            }
        }
    }
    QVERIFY2(plus_clair && plus_sombre, qPrintable("no mark that stands out on " + fond.name()));
}

// One key of the keyboard match, the focus it leaves and the screen, where
// a table gives it.
struct Pas {
    Qt::Key touche;
    QString focus;
    std::optional<Ecran> ecran;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Pas>)

// The keyboard's focus: seen only once the keyboard is used, starting on
// each screen's main action, in reading order; a click never takes it.
class TestClavier : public QObject {
    Q_OBJECT

    TirageScripte tirage;
    std::optional<MenuOuvert> menu;

    void ouvrir() {
        menu.emplace();
        QVERIFY(QTest::qWaitForWindowActive(menu_fenetre));
    }

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }

    // Each function starts as a new player would: the keyboard not yet used.
    void init() {
        clavier_utilise = false;
        nouveau_tirage(tirage);
        tirage.ajouter({25, 25, 25, 25});  // two throws off the board
    }

    void cleanup() { menu.reset(); }

    void souris_seule_le_focus_ne_se_voit_pas_data() {
        QTest::addColumn<QStringList>("clics");
        const QStringList au_tour{"JOUER", attendu::mode_infini};
        QTest::newRow("main menu") << QStringList{};
        QTest::newRow("credits") << QStringList{"Crédits"};
        QTest::newRow("mode choice") << QStringList{"JOUER"};
        QTest::newRow("turn limit") << QStringList{"JOUER", attendu::mode_defini};
        QTest::newRow("turn") << au_tour;
        QTest::newRow("player's result") << au_tour + QStringList{"ZONE B"};
        QTest::newRow("computer's result") << au_tour + QStringList{"ZONE B", "Suivant"};
        QTest::newRow("end") << au_tour + QStringList{"Stop"};
        QTest::newRow("recap") << au_tour + QStringList{"Stop", "RECAP"};
    }
    // Every button looks the same with the focus as without it.
    void souris_seule_le_focus_ne_se_voit_pas() {
        QFETCH(QStringList, clics);
        VERIFIE(ouvrir());
        VERIFIE(parcourir(clics));

        for (QPushButton* bouton : boutons_affiches()) {
            bouton->setFocus(Qt::OtherFocusReason);
            QVERIFY(bouton->hasFocus());
            const QImage avec = bouton->grab().toImage();
            bouton->clearFocus();
            QCOMPARE(avec, bouton->grab().toImage());
        }
        QVERIFY(!clavier_utilise);
    }

    void marque_sur_chaque_couleur_data() {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<QList<Qt::Key>>("touches");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QColor>("fond");
        QTest::addColumn<bool>("tenu");
        const QStringList au_tour{"JOUER", attendu::mode_infini};
        QTest::newRow("grey") << QStringList{} << QList{Qt::Key_Tab} << "JOUER" << teinte::gris << false;
        QTest::newRow("blue") << QStringList{} << QList{Qt::Key_Tab, Qt::Key_Tab} << "Crédits" << teinte::bleu << false;
        QTest::newRow("red") << au_tour << QList{Qt::Key_Tab, Qt::Key_Backtab} << "Stop" << teinte::rouge << false;
        QTest::newRow("green while held") << au_tour << QList{Qt::Key_Tab} << "ZONE A" << teinte::vert << true;
    }
    // Held down by Space, then by the mouse without the focus.
    void marque_sur_chaque_couleur() {
        QFETCH(QStringList, clics);
        QFETCH(QList<Qt::Key>, touches);
        QFETCH(QString, bouton);
        QFETCH(QColor, fond);
        QFETCH(bool, tenu);
        VERIFIE(ouvrir());
        VERIFIE(parcourir(clics));
        for (const Qt::Key touche : touches) {
            taper(touche);
        }
        QCOMPARE(focus_actuel(), bouton);
        auto* focus = qobject_cast<QPushButton*>(QApplication::focusWidget());

        if (tenu) {
            QTest::keyPress(menu_fenetre->windowHandle(), Qt::Key_Space);
            QVERIFY(focus->isDown());
        }
        const QImage avec = focus->grab().toImage();
        focus->clearFocus();
        if (tenu) {
            QTest::mousePress(focus, Qt::LeftButton);
        }
        const QImage sans = focus->grab().toImage();
        if (tenu) {
            QTest::mouseRelease(focus, Qt::LeftButton, {}, QPoint(-5, -5));
        }

        QCOMPARE(sans.pixelColor(bordure_bouton + 1, sans.height() / 2), fond);  // left of any text
        verifier_marque(avec, sans, fond);
    }

    void partie_au_clavier_data() {
        using namespace attendu;
        QTest::addColumn<QList<Pas>>("partie");
        QTest::newRow("Tab, Shift+Tab, Space and one digit") << QList<Pas>{
            {Qt::Key_Tab, "JOUER", attendu::menu()},  // the first key shows where the focus starts
            {Qt::Key_Space, mode_defini, choix_du_mode()},
            {Qt::Key_Space, "aucun", attendu::nb_tours()},  // never the entry by itself
            {Qt::Key_Tab, "entree", std::nullopt},
            {Qt::Key_5, "entree", attendu::nb_tours("5")},
            {Qt::Key_Tab, "COMMENCER", std::nullopt},
            {Qt::Key_Space, "ZONE A", tour(1, 50, 50)},
            {Qt::Key_Tab, "ZONE B", std::nullopt},
            {Qt::Key_Tab, "ZONE C", std::nullopt},
            {Qt::Key_Tab, "ZONE D", std::nullopt},
            {Qt::Key_Tab, "Stop", std::nullopt},
            {Qt::Key_Tab, "ZONE A", std::nullopt},
            {Qt::Key_Space, "Suivant", resultat(zero_du_joueur, 50, 26, teinte::vert)},
            {Qt::Key_Space, "Suivant", resultat(zero_de_l_ordinateur, 45, 28, teinte::vert)},
            {Qt::Key_Space, "ZONE A", tour(3, 50, 50)},
            {Qt::Key_Backtab, "Stop", std::nullopt},
            {Qt::Key_Space, "RECAP", fin(QStringLiteral("Egalite 50-50 !"), teinte::bleu)},
            {Qt::Key_Space, "Menu", std::nullopt},
            {Qt::Key_Space, "JOUER", attendu::menu()},  // in a new window
        };
        // After the first Tab, Return goes forward and Escape back; the
        // limit of 1 ends the match after the computer's first throw.
        Ecran refus = attendu::nb_tours();
        refus.widgets << entree_invalide();
        QTest::newRow("Return and Escape") << QList<Pas>{
            {Qt::Key_Tab, "JOUER", attendu::menu()},
            {Qt::Key_Return, mode_defini, choix_du_mode()},
            {Qt::Key_Escape, "JOUER", attendu::menu()},
            {Qt::Key_Enter, mode_defini, choix_du_mode()},  // the keypad's
            {Qt::Key_Return, "aucun", attendu::nb_tours()},
            {Qt::Key_Escape, "JOUER", attendu::menu()},
            {Qt::Key_Return, mode_defini, choix_du_mode()},
            {Qt::Key_Return, "aucun", attendu::nb_tours()},
            {Qt::Key_Tab, "entree", std::nullopt},
            {Qt::Key_Tab, "COMMENCER", std::nullopt},
            {Qt::Key_Return, "COMMENCER", refus},  // an empty entry
            {Qt::Key_Backtab, "entree", std::nullopt},
            {Qt::Key_1, "entree", std::nullopt},
            {Qt::Key_Return, "entree", std::nullopt},  // in the entry, Return starts nothing
            {Qt::Key_Tab, "COMMENCER", std::nullopt},
            {Qt::Key_Return, "ZONE A", tour(1, 50, 50)},
            {Qt::Key_Escape, "ZONE A", tour(1, 50, 50)},  // no way back from a match
            {Qt::Key_Return, "Suivant", resultat(zero_du_joueur, 50, 26, teinte::vert)},
            {Qt::Key_Escape, "Suivant", resultat(zero_du_joueur, 50, 26, teinte::vert)},
            {Qt::Key_Return, "RECAP", fin(QStringLiteral("Egalite 50-50 !"), teinte::bleu)},
            {Qt::Key_Escape, "RECAP", fin(QStringLiteral("Egalite 50-50 !"), teinte::bleu)},
            {Qt::Key_Return, "Menu", std::nullopt},
            {Qt::Key_Escape, "JOUER", attendu::menu()},  // in a new window
            {Qt::Key_Tab, "Crédits", std::nullopt},
            {Qt::Key_Return, "RETOUR", std::nullopt},
            {Qt::Key_Escape, "JOUER", attendu::menu()},
        };
    }
    // A match and back to the main menu, by keys alone.
    void partie_au_clavier() {
        QFETCH(QList<Pas>, partie);
        VERIFIE(ouvrir());

        for (const Pas& pas : partie) {
            taper(pas.touche);
            QVERIFY(QTest::qWaitForWindowActive(menu_fenetre));
            QCOMPARE(focus_actuel(), pas.focus);  // even before the old screen is deleted
            vider_suppressions();
            if (pas.ecran) {
                VERIFIE(verifier_ecran(*pas.ecran));
            }
        }
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        QVERIFY(clavier_utilise);
    }

    // Ctrl+Q on any screen closes the window, which ends the game.
    void ctrl_q_ferme_la_fenetre_data() {
        QTest::addColumn<QStringList>("clics");
        const QStringList au_tour{"JOUER", attendu::mode_infini};
        QTest::newRow("main menu") << QStringList{};
        QTest::newRow("turn limit, in the entry") << QStringList{"JOUER", attendu::mode_defini};
        QTest::newRow("turn") << au_tour;
        QTest::newRow("player's result") << au_tour + QStringList{"ZONE B"};
        QTest::newRow("recap") << au_tour + QStringList{"Stop", "RECAP"};
    }
    void ctrl_q_ferme_la_fenetre() {
        QFETCH(QStringList, clics);
        VERIFIE(ouvrir());
        VERIFIE(parcourir(clics));
        taper(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!menu_fenetre->isVisible());
    }

    void touches_pendant_la_pause_du_recap_data() {
        QTest::addColumn<bool>("avant_l_affichage");
        QTest::addColumn<bool>("sans_heure");
        QTest::newRow("pressed during the pause") << true << false;
        QTest::newRow("pressed during the pause, without a time") << true << true;
        QTest::newRow("pressed once the recap showed") << false << false;
    }
    // Space on "RECAP", then nine more, all handed over at once when the
    // recap is built, before the screens they leave are deleted. Pressed
    // 0.3 s after the first, during the recap's one-second pause, none of
    // them acts: the player has not seen the recap yet. So too for presses
    // without the window system's time (a virtual keyboard's) that waited
    // in the queue meanwhile. Pressed once it showed, the first presses its
    // "Menu"; the others find that window gone and act on nothing.
    void touches_pendant_la_pause_du_recap() {
        QFETCH(bool, avant_l_affichage);
        QFETCH(bool, sans_heure);
        VERIFIE(ouvrir());
        VERIFIE(parcourir({"JOUER", attendu::mode_infini, "Stop"}));
        taper(Qt::Key_Tab);
        QCOMPARE(focus_actuel(), QStringLiteral("RECAP"));
        QWindow* const pendant_la_pause = menu_fenetre->windowHandle();
        const HeureDesTouches heure;
        const auto pause_du_jeu = pause_recap;
        pause_recap = std::chrono::seconds{1};

        if (sans_heure) {
            poster_sans_heure(pendant_la_pause, Qt::Key_Space, 9);
            taper(Qt::Key_Space);
            QCoreApplication::sendPostedEvents();  // whatever the recap left waiting
        } else {
            taper(Qt::Key_Space);
            const quint64 instant = avant_l_affichage ? heure.derniere() + 300 : 0;
            taper_pendant_une_attente(pendant_la_pause, Qt::Key_Space, 9, instant);
        }
        pause_recap = pause_du_jeu;

        qsizetype menus = 0;
        for (const QWidget* fenetre : QApplication::topLevelWidgets()) {
            menus += fenetre->windowTitle() == titre::menu ? 1 : 0;
        }
        QCOMPARE(menus, avant_l_affichage ? 0 : 1);  // the windows left wait to be deleted: each one built is counted
        vider_suppressions();
        QCOMPARE(QApplication::topLevelWidgets().size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(menu_fenetre));
        if (avant_l_affichage) {
            QCOMPARE(menu_fenetre->windowTitle(), titre::jeu);
            QCOMPARE(focus_actuel(), QStringLiteral("Menu"));
        } else {
            VERIFIE(verifier_ecran(attendu::menu()));
            QCOMPARE(focus_actuel(), QStringLiteral("JOUER"));
        }
    }

    // The player clicks into the entry and types; a failed "COMMENCER"
    // leaves the focus there, so the correction reaches it.
    void apres_un_echec_la_saisie_va_dans_l_entree() {
        VERIFIE(ouvrir());
        VERIFIE(parcourir({"JOUER", attendu::mode_defini}));
        QTest::mouseClick(nb_tours_input, Qt::LeftButton);
        taper(Qt::Key_X);

        QTest::mouseClick(bouton_affiche(QStringLiteral("COMMENCER")), Qt::LeftButton);
        QCOMPARE(focus_actuel(), QStringLiteral("entree"));
        taper(Qt::Key_Backspace);
        taper(Qt::Key_5);
        QCOMPARE(nb_tours_input->text(), QStringLiteral("5"));

        VERIFIE(parcourir({"COMMENCER"}));
        VERIFIE(verifier_ecran(attendu::tour(1, 50, 50)));
        QCOMPARE(etat_partie.nb_tours_nb, 5);
        QVERIFY(!clavier_utilise);  // typing is not moving the focus
    }
};

QTEST_MAIN(TestClavier)
#include "test_clavier.moc"

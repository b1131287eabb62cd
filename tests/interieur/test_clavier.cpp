#include <QtTest>
#include <algorithm>
#include <cmath>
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

// WCAG's contrast ratio between two colours, from 1 (the same) to 21.
double contraste(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto lineaire = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The focused button as it shows with its focus, then without it; `tenu`:
// held down, by Space and then by the mouse, in both.
struct AvecEtSans {
    QImage avec;
    QImage sans;
    bool tenu_par_espace = false;  // Space held it down
};
AvecEtSans avec_et_sans_focus(QPushButton* focus, bool tenu) {
    bool tenu_par_espace = false;
    if (tenu) {
        QTest::keyPress(menu_fenetre->windowHandle(), Qt::Key_Space);
        tenu_par_espace = focus->isDown();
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
    return {avec, sans, tenu_par_espace};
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

        const auto [avec, sans, tenu_par_espace] = avec_et_sans_focus(focus, tenu);
        QVERIFY(!tenu || tenu_par_espace);

        QCOMPARE(sans.pixelColor(bordure_bouton + 1, sans.height() / 2), fond);  // left of any text
        verifier_marque(avec, sans, fond);
    }

    // Where the focus changes the button, from each edge inward across the
    // middle: a band at least 2 pixels thick, each pixel of it at least 3:1
    // against the colour it covers, as WCAG's focus appearance asks.
    void anneau_epais_et_contraste_data() { marque_sur_chaque_couleur_data(); }
    void anneau_epais_et_contraste() {
        QFETCH(QStringList, clics);
        QFETCH(QList<Qt::Key>, touches);
        QFETCH(QColor, fond);
        QFETCH(bool, tenu);
        VERIFIE(ouvrir());
        VERIFIE(parcourir(clics));
        for (const Qt::Key touche : touches) {
            taper(touche);
        }
        auto* focus = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY(focus);
        const auto [avec, sans, tenu_par_espace] = avec_et_sans_focus(focus, tenu);
        QVERIFY(!tenu || tenu_par_espace);

        const int w = avec.width();
        const int h = avec.height();
        const struct {
            const char* bord;
            QPoint depart;
            QPoint pas;
        } bords[] = {{"left", {0, h / 2}, {1, 0}},
                     {"right", {w - 1, h / 2}, {-1, 0}},
                     {"top", {w / 2, 0}, {0, 1}},
                     {"bottom", {w / 2, h - 1}, {0, -1}}};
        for (const auto& bord : bords) {
            QPoint point = bord.depart;
            while (avec.rect().contains(point) && avec.pixel(point) == sans.pixel(point)) {
                point += bord.pas;
            }
            int epaisseur = 0;
            for (; avec.rect().contains(point) && contraste(avec.pixelColor(point), fond) >= 3.0; point += bord.pas) {
                ++epaisseur;
            }
            QVERIFY2(epaisseur >= 2, qPrintable(QStringLiteral("%1 edge on %2: %3 px at 3:1")
                                                    .arg(QLatin1String(bord.bord), fond.name())
                                                    .arg(epaisseur)));
        }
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

    void lettre_lance_dans_sa_zone_data() {
        QTest::addColumn<Qt::Key>("touche");
        QTest::addColumn<QList<int>>("plages");  // of x, then of y
        QTest::newRow("A, upper left") << Qt::Key_A << QList{-25, 0, 0, 25};
        QTest::newRow("B, upper right") << Qt::Key_B << QList{0, 25, 0, 25};
        QTest::newRow("C, lower left") << Qt::Key_C << QList{-25, 0, -25, 0};
        QTest::newRow("D, lower right") << Qt::Key_D << QList{0, 25, -25, 0};
    }
    // On a turn screen reached by the mouse, the zone's letter throws there
    // at once, wherever the focus is; the next screen starts the keyboard's
    // focus, as any key that acts does.
    void lettre_lance_dans_sa_zone() {
        QFETCH(Qt::Key, touche);
        QFETCH(QList<int>, plages);
        VERIFIE(ouvrir());
        VERIFIE(parcourir({"JOUER", attendu::mode_infini}));

        taper(touche);

        QCOMPARE(tirage.plages, (std::vector<std::pair<int, int>>{{plages[0], plages[1]}, {plages[2], plages[3]}}));
        VERIFIE(verifier_ecran(attendu::resultat(zero_du_joueur, 50, 26, teinte::vert)));
        QCOMPARE(focus_actuel(), QStringLiteral("Suivant"));
    }

    void lettre_sans_lancer_data() {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<Ecran>("ecran");
        const QStringList au_tour{"JOUER", attendu::mode_infini};
        QTest::newRow("main menu") << QStringList{} << attendu::menu();
        QTest::newRow("mode choice") << QStringList{"JOUER"} << attendu::choix_du_mode();
        QTest::newRow("turn limit: typed into the entry")
            << QStringList{"JOUER", attendu::mode_defini, saisir({})} << attendu::nb_tours("b");
        QTest::newRow("player's result") << au_tour + QStringList{"ZONE A"}
                                         << attendu::resultat(zero_du_joueur, 50, 26, teinte::vert);
        QTest::newRow("computer's result") << au_tour + QStringList{"ZONE A", "Suivant"}
                                           << attendu::resultat(zero_de_l_ordinateur, 45, 28, teinte::vert);
    }
    // Off the turn screen a letter throws nothing; in the entry it is typed.
    void lettre_sans_lancer() {
        QFETCH(QStringList, clics);
        QFETCH(Ecran, ecran);
        VERIFIE(ouvrir());
        VERIFIE(parcourir(clics));
        if (nb_tours_input) {
            QTest::mouseClick(nb_tours_input, Qt::LeftButton);
        }
        const std::size_t tirages = tirage.plages.size();

        taper(Qt::Key_B);

        QCOMPARE(tirage.plages.size(), tirages);
        VERIFIE(verifier_ecran(ecran));
    }

    // A letter made before the turn screen showed, stamped before the
    // Space that built it was let go, throws nothing; the next one does.
    void lettre_d_avant_le_tour_ne_lance_rien() {
        VERIFIE(ouvrir());
        taper(Qt::Key_Tab);
        taper(Qt::Key_Space);
        taper(Qt::Key_Tab);
        QCOMPARE(focus_actuel(), attendu::mode_infini);
        const HeureDesTouches heure;
        taper(Qt::Key_Space);
        vider_suppressions();

        taper_pendant_une_attente(menu_fenetre->windowHandle(), Qt::Key_D, 1, heure.derniere() - 1);
        QVERIFY(tirage.plages.empty());
        VERIFIE(verifier_ecran(attendu::tour(1, 50, 50)));

        taper(Qt::Key_D);
        QCOMPARE(tirage.plages, (std::vector<std::pair<int, int>>{{0, 25}, {-25, 0}}));
    }

    void f1_comment_jouer_data() {
        QTest::addColumn<Qt::Key>("touche");  // that leaves it; 0 for a click on "RETOUR"
        QTest::newRow("RETOUR clicked") << Qt::Key(0);
        QTest::newRow("Escape") << Qt::Key_Escape;
        QTest::newRow("Return on RETOUR, where the focus is") << Qt::Key_Return;
    }
    // F1 from the main menu, the keyboard not used before: how to play, its
    // panels whole and apart, "RETOUR" with the focus; then back to the
    // main menu, in a new window.
    void f1_comment_jouer() {
        QFETCH(Qt::Key, touche);
        VERIFIE(ouvrir());

        taper(Qt::Key_F1);

        vider_suppressions();
        QCOMPARE(menu_fenetre->windowTitle(), QStringLiteral("Comment jouer"));
        const QStringList lignes = decrire_fenetre();
        QCOMPARE(lignes.first(), decrire(Ecran{}).first());  // the menu background
        QCOMPARE(lignes.at(1), decrire(attendu::panneau(QStringLiteral("Comment jouer"), 40, 19, 0, {170, 40})));
        QCOMPARE(lignes.last(), decrire(attendu::bouton(QStringLiteral("RETOUR"), 30, 8, 1, {100, 460})));
        VERIFIE(verifier_disposition());
        QCOMPARE(focus_actuel(), QStringLiteral("RETOUR"));

        if (touche == Qt::Key(0)) {
            VERIFIE(parcourir({"RETOUR"}));
        } else {
            taper(touche);
        }
        QVERIFY(QTest::qWaitForWindowActive(menu_fenetre));
        VERIFIE(verifier_ecran(attendu::menu()));
        QCOMPARE(focus_actuel(), QStringLiteral("JOUER"));
    }

    void f1_ailleurs_sans_effet_data() {
        QTest::addColumn<QStringList>("clics");
        QTest::newRow("credits") << QStringList{"Crédits"};
        QTest::newRow("mode choice") << QStringList{"JOUER"};
        QTest::newRow("turn") << QStringList{"JOUER", attendu::mode_infini};
        QTest::newRow("end") << QStringList{"JOUER", attendu::mode_infini, "Stop"};
    }
    // F1 opens how to play from the main menu only: a match, or another
    // menu screen, stays as it is.
    void f1_ailleurs_sans_effet() {
        QFETCH(QStringList, clics);
        VERIFIE(ouvrir());
        VERIFIE(parcourir(clics));
        const QStringList avant = decrire_fenetre();

        taper(Qt::Key_F1);

        vider_suppressions();
        QCOMPARE(decrire_fenetre(), avant);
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

#include <QStyleHints>
#include <QtTest>
#include <optional>
#include <vector>

#include "ecrans_attendus.h"
#include "jeu_de_test.h"
#include "match/moteur.h"
#include "serie_de_clics.h"
#include "tirage_scripte.h"
#include "ui/menus/menu_principal.h"

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Where the buttons and panels of a screen's table lie in the window, their
// frames included; a panel's margin around its text is the look's.
constexpr int marge_panneau = 2;

QRect zone(const Attendu& a) {
    const int cadre = a.genre == Genre::bouton         ? bordure_bouton + marge_bouton
                      : a.genre == Genre::bouton_image ? bordure_bouton
                                                       : marge_panneau;
    return {a.position, interieur_attendu(a) + QSize(2 * cadre, 2 * cadre)};
}

// The placed button of the table with this text (the picture button: its
// accessible name).
std::optional<Attendu> bouton_de(const Ecran& ecran, const QString& texte) {
    for (const Attendu& a : ecran.widgets) {
        if (a.place && (a.genre == Genre::bouton || a.genre == Genre::bouton_image) && a.texte == texte) {
            return a;
        }
    }
    return std::nullopt;
}

// Off the board: every throw scores 0. Enough for one throw too many on
// either side, should a press that must not act do so.
const std::vector<int> tirages_nuls(12, 25);

const QString suivant = QStringLiteral("Suivant");
const QString zero_du_joueur = QStringLiteral("Tu as fait 0 point(s) !\nBien joue !");
const QString zero_de_l_ordinateur = QStringLiteral("L'ordinateur a fait 0 point(s) !");

// A press on a button that changes the screen: the screen before, how to
// reach it by clicks, and the screen that one press shows.
struct Passage {
    QStringList chemin;
    Ecran avant;
    QString bouton;
    Ecran apres;
};

QList<Passage> passages() {
    using namespace attendu;
    const QStringList au_tour{"JOUER", mode_infini};
    const Ecran resultat_du_joueur = resultat(zero_du_joueur, 50, 26, teinte::vert);
    const Ecran resultat_de_l_ordinateur = resultat(zero_de_l_ordinateur, 45, 28, teinte::vert);
    QList<Passage> liste{
        {{}, attendu::menu(), "JOUER", choix_du_mode()},
        {{"JOUER"}, choix_du_mode(), mode_defini, attendu::nb_tours()},
        {{"JOUER"}, choix_du_mode(), mode_infini, tour(1, 50, 50)},
        {{"JOUER"}, choix_du_mode(), "RETOUR", attendu::menu()},
        {{"JOUER", mode_defini, saisir("2")}, attendu::nb_tours("2"), "COMMENCER", tour(1, 50, 50)},
        {{"JOUER", mode_defini}, attendu::nb_tours(), "RETOUR", attendu::menu()},
        {au_tour, tour(1, 50, 50), "Stop", fin(QStringLiteral("Egalite 50-50 !"), teinte::bleu)},
        {au_tour + QStringList{"ZONE B"}, resultat_du_joueur, suivant, resultat_de_l_ordinateur},
        {au_tour + QStringList{"ZONE B", suivant}, resultat_de_l_ordinateur, suivant, tour(3, 50, 50)},
    };
    for (const char* zone : {"ZONE A", "ZONE B", "ZONE C", "ZONE D"}) {
        liste << Passage{au_tour, tour(1, 50, 50), QString::fromLatin1(zone), resultat_du_joueur};
    }
    return liste;
}

}  // namespace

// A click series is one gesture: none of its presses acts on a button that
// its first click brought on screen, whatever its rank. A button already
// there takes each of them as a press; a click that begins a new series,
// later or further than a double-click, acts at once on a new screen.
class TestDoubleClic : public QObject {
    Q_OBJECT

    TirageScripte tirage;
    std::optional<MenuOuvert> menu;

    void ouvrir() {
        menu.emplace();
        QVERIFY(QTest::qWaitForWindowExposed(menu_fenetre));
    }

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }

    void init() {
        nouveau_tirage(tirage);
        for (const int valeur : tirages_nuls) {
            tirage.ajouter({valeur});
        }
    }

    void cleanup() { menu.reset(); }

    // Every press that leaves a button of the next screen under the pointer,
    // found from the two screens' tables, by a double-click and by the
    // third click of a triple-click, slow and fast.
    void serie_de_clics_agit_une_fois_data() {
        QTest::addColumn<QStringList>("chemin");
        QTest::addColumn<Ecran>("avant");
        QTest::addColumn<Ecran>("apres");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("ecart_ms");
        const struct {
            const char* nom;
            int nombre;
            int ecart_ms;
        } gestes[] = {
            {"double-click", 2, 0},
            {"three clicks 120 ms apart", 3, 120},
            {"three clicks 40 ms apart", 3, 40},
        };
        for (const Passage& passage : passages()) {
            const QRect presse = zone(*bouton_de(passage.avant, passage.bouton));
            for (const Attendu& suivant : passage.apres.widgets) {
                const bool bouton = suivant.genre == Genre::bouton || suivant.genre == Genre::bouton_image;
                if (!suivant.place || !bouton || !zone(suivant).intersects(presse)) {
                    continue;
                }
                for (const auto& geste : gestes) {
                    QTest::addRow("%s over %s, %s", qPrintable(passage.bouton), qPrintable(suivant.texte), geste.nom)
                        << passage.chemin << passage.avant << passage.apres << (zone(suivant) & presse).center()
                        << geste.nombre << geste.ecart_ms;
                }
            }
        }
    }
    void serie_de_clics_agit_une_fois() {
        QFETCH(QStringList, chemin);
        QFETCH(Ecran, avant);
        QFETCH(Ecran, apres);
        QFETCH(QPoint, point);
        QFETCH(int, nombre);
        QFETCH(int, ecart_ms);
        VERIFIE(ouvrir());
        VERIFIE(parcourir(chemin));
        VERIFIE(verifier_ecran(avant));

        cliquer_en_serie(QList<QPoint>(nombre, point), ecart_ms);

        VERIFIE(verifier_ecran(apres));
    }

    void serie_sur_un_bouton_qui_reste_data() {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("ecart_ms");
        QTest::newRow("double-click, two labels") << 2 << 0;
        QTest::newRow("two clicks 120 ms apart, two labels") << 2 << 120;
        QTest::newRow("three clicks 40 ms apart, three labels") << 3 << 40;
    }
    // "COMMENCER" stays with a bad text: each press of a series makes its
    // label. Pressed where the labels leave it uncovered.
    void serie_sur_un_bouton_qui_reste() {
        QFETCH(int, nombre);
        QFETCH(int, ecart_ms);
        VERIFIE(ouvrir());
        VERIFIE(parcourir({"JOUER", attendu::mode_defini, saisir("x")}));
        const QRect commencer = zone(*bouton_de(attendu::nb_tours(), QStringLiteral("COMMENCER")));
        const QRect message = zone(attendu::entree_invalide());
        const QPoint point(commencer.center().x(), (commencer.top() + message.top()) / 2);
        QVERIFY(commencer.contains(point) && !message.contains(point));

        cliquer_en_serie(QList<QPoint>(nombre, point), ecart_ms);

        Ecran messages = attendu::nb_tours("x");
        for (int message_nb = 0; message_nb < nombre; ++message_nb) {
            messages.widgets << attendu::entree_invalide();
        }
        verifier_ecran(messages);
    }

    void clic_aussitot_apres_un_nouvel_ecran_agit_data() {
        QTest::addColumn<int>("ecart_ms");
        QTest::addColumn<QPoint>("deplacement");
        const QStyleHints* reglages = QGuiApplication::styleHints();
        QTest::newRow("as QTest spaces two clicks") << QTest::mouseDoubleClickInterval << QPoint();
        QTest::newRow("one double-click interval later") << reglages->mouseDoubleClickInterval() << QPoint();
        QTest::newRow("40 ms later, beyond the double-click distance")
            << 40 << QPoint(reglages->mouseDoubleClickDistance() + 1, 0);
    }
    // Two clicks that are no series, the second as soon as the first has
    // changed the screen: both act.
    void clic_aussitot_apres_un_nouvel_ecran_agit() {
        QFETCH(int, ecart_ms);
        QFETCH(QPoint, deplacement);
        VERIFIE(ouvrir());
        VERIFIE(parcourir({"JOUER", attendu::mode_infini, "ZONE B", suivant}));
        const QRect zone_c = zone(*bouton_de(attendu::tour(3, 50, 50), QStringLiteral("ZONE C")));
        const QRect bouton_suivant =
            zone(*bouton_de(attendu::resultat(zero_de_l_ordinateur, 45, 28, teinte::vert), suivant));
        const QPoint point = (bouton_suivant & zone_c).center();
        QVERIFY((bouton_suivant & zone_c).contains(point + deplacement));

        cliquer_en_serie({point, point + deplacement}, ecart_ms);

        verifier_ecran(attendu::resultat(zero_du_joueur, 50, 26, teinte::vert));
    }
};

QTEST_MAIN(TestDoubleClic)
#include "test_double_clic.moc"

// A second press on "RECAP", made during the recap's one-second pause, as
// the X server stamps a player's real keys and clicks: the built game on an
// Xvfb of its own, screen and window both 800 x 600, so that a point of the
// window is the same point of the screen.

#include <QProcess>
#include <QThread>
#include <QtTest>

#include "dossier_jeu.h"
#include "fin_du_jeu.h"
#include "parcours_du_jeu.h"
#include "reperes.h"
#include "serveur_x.h"

namespace {

constexpr int attente_ms = 20000;

}  // namespace

class TestPauseDuRecap : public QObject {
    Q_OBJECT

    ServeurX serveur_{QSize(800, 600)};
    QProcess jeu_;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(serveur_.erreur().isEmpty(), qPrintable(serveur_.erreur())); }

    void seconde_pression_pendant_la_pause_data() {
        QTest::addColumn<QStringList>("deux_pressions");
        QTest::addColumn<QStringList>("retour");
        const auto point = [](QPoint p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
        // The first Tab only shows the focus, on "RECAP".
        QTest::newRow("Space, then Space 0.3 s later")
            << QStringList{"key", "Tab", "key", "space", "sleep", "0.3", "key", "space"}
            << QStringList{"key", "Escape"};
        QTest::newRow("a click, then one 0.3 s later where Menu will show")
            << QStringList{"mousemove"} + point(clic::suivant_ou_recap) +
                   QStringList{"click", "1", "sleep", "0.3", "mousemove"} + point(clic::menu_du_recap) +
                   QStringList{"click", "1"}
            << QStringList{"sleep", "0.6", "click", "1"};
    }
    // The recap stays until a press made once it showed.
    void seconde_pression_pendant_la_pause() {
        QFETCH(QStringList, deux_pressions);
        QFETCH(QStringList, retour);
        DossierJeu dossier;
        demarrer_jeu(jeu_, serveur_, dossier.chemin(QStringLiteral(".")));
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(!serveur_.attendre_fenetre(titre::menu, attente_ms).isEmpty());
        jouer_jusqu_a_la_fin(serveur_, attente_ms);
        if (QTest::currentTestFailed()) {
            return;
        }

        QVERIFY(serveur_.xdotool(deux_pressions));
        QVERIFY2(serveur_.attendre_couleur(score_du_recap, teinte::gris), "le recap ne s'est pas affiche");
        // Long enough for the game to have handled the second press.
        QThread::msleep(1000);
        QVERIFY(serveur_.fenetres(titre::menu).isEmpty());
        QVERIFY(serveur_.attendre_couleur(score_du_recap, teinte::gris));

        QVERIFY(serveur_.xdotool(retour));
        const QString menu_principal = serveur_.attendre_fenetre(titre::menu, attente_ms);
        QVERIFY(!menu_principal.isEmpty());
        QVERIFY(serveur_.demander_fermeture(menu_principal));
        verifier_fin_du_jeu(jeu_, attente_ms);
    }

    void cleanup() { arreter_jeu(jeu_); }
};

QTEST_GUILESS_MAIN(TestPauseDuRecap)
#include "test_pause_du_recap.moc"

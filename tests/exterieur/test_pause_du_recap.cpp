// A second press on "RECAP", made during the recap's one-second pause, as
// the X server stamps a player's real keys and clicks: the built game on an
// Xvfb of its own, screen and window both 800 x 600, so that a point of the
// window is the same point of the screen.

#include <QProcess>
#include <QThread>
#include <QtTest>

#include "dossier_jeu.h"
#include "fin_du_jeu.h"
#include "serveur_x.h"

namespace {

const QString titre_menu = QStringLiteral("Menu | Jeu fléchettes Zelk");
const QString titre_jeu = QStringLiteral("Jeu fléchettes Zelk");
constexpr int attente_ms = 20000;

// Inside "JOUER", "NB. DE TOURS\nINFINI", "Stop", "RECAP" and the recap's "Menu".
const QPoint jouer{640, 490};
const QPoint infini{120, 330};
const QPoint stop{740, 20};
const QPoint recap{360, 430};
const QPoint menu{735, 555};
// Inside the recap's score panel, where the end screen shows its blue panel.
const QPoint score_du_recap{30, 300};
const QColor gris(QStringLiteral("#a59898"));
const QColor bleu(QStringLiteral("#334ed1"));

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
            << QStringList{"mousemove"} + point(recap) + QStringList{"click", "1", "sleep", "0.3", "mousemove"} +
                   point(menu) + QStringList{"click", "1"}
            << QStringList{"sleep", "0.6", "click", "1"};
    }
    // The recap stays until a press made once it showed.
    void seconde_pression_pendant_la_pause() {
        QFETCH(QStringList, deux_pressions);
        QFETCH(QStringList, retour);
        DossierJeu dossier;
        jeu_.setWorkingDirectory(dossier.chemin(QStringLiteral(".")));
        jeu_.setProcessEnvironment(serveur_.environnement());
        jeu_.setProcessChannelMode(QProcess::ForwardedChannels);
        jeu_.start(QStringLiteral(ZELK_JEU), {});
        QVERIFY2(jeu_.waitForStarted(), qPrintable(jeu_.errorString()));
        QVERIFY(!serveur_.attendre_fenetre(titre_menu, attente_ms).isEmpty());
        QVERIFY(serveur_.attendre_couleur(jouer, gris));
        QVERIFY(serveur_.cliquer(jouer));
        QVERIFY(!serveur_.attendre_fenetre(QStringLiteral("Choix du mode de jeu"), attente_ms).isEmpty());
        QVERIFY(serveur_.cliquer(infini));
        QVERIFY(!serveur_.attendre_fenetre(titre_jeu, attente_ms).isEmpty());
        QVERIFY(serveur_.cliquer(stop));
        QVERIFY(serveur_.attendre_couleur(score_du_recap, bleu));  // the end screen, a draw

        QVERIFY(serveur_.xdotool(deux_pressions));
        QVERIFY2(serveur_.attendre_couleur(score_du_recap, gris), "le recap ne s'est pas affiche");
        // Long enough for the game to have handled the second press.
        QThread::msleep(1000);
        QVERIFY(serveur_.fenetres(titre_menu).isEmpty());
        QVERIFY(serveur_.attendre_couleur(score_du_recap, gris));

        QVERIFY(serveur_.xdotool(retour));
        const QString menu_principal = serveur_.attendre_fenetre(titre_menu, attente_ms);
        QVERIFY(!menu_principal.isEmpty());
        QVERIFY(serveur_.demander_fermeture(menu_principal));
        verifier_fin_du_jeu(jeu_, attente_ms);
    }

    void cleanup() { arreter_jeu(jeu_); }
};

QTEST_GUILESS_MAIN(TestPauseDuRecap)
#include "test_pause_du_recap.moc"

// The game's real window on a Wayland desktop, seen from outside as the
// compositor sees it: the built game runs natively (no XWayland is there to
// fall back on) under a headless sway of its own, in a folder holding img/,
// and is played by keyboard to the recap.

#include <QDeadlineTimer>
#include <QFile>
#include <QImageReader>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include "compositeur_wayland.h"
#include "dossier_jeu.h"
#include "fin_du_jeu.h"
#include "reperes.h"

namespace {

constexpr int attente_ms = 20000;

// What the game asked of the compositor, as WAYLAND_DEBUG prints it.
const QString nom_journal = QStringLiteral("wayland.log");

// wtype's arguments for the keys a player uses here.
const QStringList tab{QStringLiteral("-k"), QStringLiteral("Tab")};
const QStringList espace{QStringLiteral("-k"), QStringLiteral("space")};
const QStringList retour_arriere{QStringLiteral("-M"),  QStringLiteral("shift"), QStringLiteral("-k"),
                                 QStringLiteral("Tab"), QStringLiteral("-m"),    QStringLiteral("shift")};

// A key pressed, as the game got it from the compositor.
const QRegularExpression appui(QStringLiteral(R"(wl_keyboard[@#]\d+\.key\(\d+, \d+, \d+, 1\))"));
// The title the game gives a new main menu's window.
const QString titre_du_menu_demande = QStringLiteral("set_title(\"%1\")").arg(titre::menu);

bool attendre_fichier(const QString& chemin) {
    const QDeadlineTimer limite(attente_ms);
    while (!QFile::exists(chemin)) {
        if (limite.hasExpired()) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

}  // namespace

class TestFenetreWayland : public QObject {
    Q_OBJECT

    CompositeurWayland compositeur_;
    DossierJeu dossier_;
    QProcess jeu_;
    QJsonObject fenetre_;

    QString journal() const {
        QFile fichier(dossier_.chemin(nom_journal));
        return fichier.open(QIODevice::ReadOnly) ? QString::fromUtf8(fichier.readAll()) : QString();
    }

    // The game has got `nombre` presses in all, waited for.
    bool attendre_appuis(qsizetype nombre) const {
        const QDeadlineTimer limite(attente_ms);
        while (journal().count(appui) < nombre) {
            if (limite.hasExpired()) {
                return false;
            }
            QThread::msleep(100);
        }
        return true;
    }

    // From the main menu, the focus shown on "JOUER", to the end screen:
    // "NB. DE TOURS\nINFINI", then "Stop" (Shift+Tab from "ZONE A"). Each
    // step waits for the title it brings.
    bool jusqu_a_la_fin() const {
        return compositeur_.taper(espace) && !compositeur_.attendre_fenetre(titre::mode, attente_ms).isEmpty() &&
               compositeur_.taper(tab) && compositeur_.taper(espace) &&
               !compositeur_.attendre_fenetre(titre::jeu, attente_ms).isEmpty() && compositeur_.taper(retour_arriere) &&
               compositeur_.taper(espace);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(compositeur_.erreur().isEmpty(), qPrintable(compositeur_.erreur()));
        QProcessEnvironment environnement = compositeur_.environnement();
        environnement.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
        jeu_.setWorkingDirectory(dossier_.chemin(QStringLiteral(".")));
        jeu_.setProcessEnvironment(environnement);
        // Long: to a file, where it never holds the game up.
        jeu_.setStandardErrorFile(dossier_.chemin(nom_journal));
        jeu_.start(QStringLiteral(ZELK_JEU), {});
        QVERIFY2(jeu_.waitForStarted(), qPrintable(jeu_.errorString()));
        fenetre_ = compositeur_.attendre_fenetre(titre::menu, attente_ms);
        QVERIFY2(!fenetre_.isEmpty(), "aucune fenetre du menu n'est apparue");
    }

    // Tied to its menu entry, fr.zelk.flechettes.desktop, by its app_id; a
    // Wayland client of its own, not one of XWayland.
    void fenetre_native_data() {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("app_id: the menu entry's name") << "app_id"
                                                       << "fr.zelk.flechettes";
        QTest::newRow("shell: native, not XWayland") << "shell"
                                                     << "xdg_shell";
        QTest::newRow("title") << "name" << titre::menu;
    }
    void fenetre_native() {
        QFETCH(QString, champ);
        QFETCH(QString, attendu);
        QCOMPARE(fenetre_.value(champ).toString(), attendu);
    }

    // 800 x 600, and as large at least as at most: the compositor offers no
    // resizing (sway floats such a window rather than tile it).
    void taille_fixe_data() {
        QTest::addColumn<QString>("demande");
        QTest::newRow("minimum") << "xdg_toplevel[@#]\\d+\\.set_min_size\\(800, 600\\)";
        QTest::newRow("maximum") << "xdg_toplevel[@#]\\d+\\.set_max_size\\(800, 600\\)";
    }
    void taille_fixe() {
        QFETCH(QString, demande);
        QFile journal(dossier_.chemin(nom_journal));
        QVERIFY(journal.open(QIODevice::ReadOnly));
        QVERIFY(QRegularExpression(demande).match(QString::fromUtf8(journal.readAll())).hasMatch());
        const QJsonObject geometrie = fenetre_.value(QStringLiteral("geometry")).toObject();
        QCOMPARE(
            QSize(geometrie.value(QStringLiteral("width")).toInt(), geometrie.value(QStringLiteral("height")).toInt()),
            QSize(800, 600));
        QCOMPARE(fenetre_.value(QStringLiteral("type")).toString(), QStringLiteral("floating_con"));
    }

    // Tab shows the focus on the screen's main action, Space presses it;
    // Shift+Tab goes back from "ZONE A" to "Stop". Each step waits for the
    // title it brings, the recap for the chart it writes.
    void partie_au_clavier_jusqu_au_recap() {
        QVERIFY(compositeur_.taper(tab));  // "JOUER"
        QVERIFY(jusqu_a_la_fin());
        QVERIFY(compositeur_.taper(espace));  // "RECAP"

        const QString graphique = dossier_.chemin(QStringLiteral("img/recap.jpg"));
        QVERIFY2(attendre_fichier(graphique), "pas de graphique du recap");
        QCOMPARE(compositeur_.attendre_fenetre(titre::jeu, attente_ms).value(QStringLiteral("app_id")).toString(),
                 QStringLiteral("fr.zelk.flechettes"));
        QCOMPARE(QImageReader(graphique).size(), QSize(512, 384));

        // The chart is written before the pause, which drops what is pressed
        // meanwhile. Tab, which takes nothing on the recap, reaches the game
        // once the pause is over: "Menu" is pressed after that.
        const qsizetype avant = journal().count(appui);
        QVERIFY(compositeur_.taper(tab));
        QVERIFY2(attendre_appuis(avant + 1), "Tab n'arrive pas au jeu");
        QVERIFY(compositeur_.taper(espace));  // "Menu"
        fenetre_ = compositeur_.attendre_fenetre(titre::menu, attente_ms);
        QVERIFY2(!fenetre_.isEmpty(), "pas de retour au menu");
    }

    // Space on "RECAP", then Space again 0.3 s later, during the recap's
    // pause: the second press waits in the game's queue until the recap is
    // built, and must not take its "Menu". Escape, pressed once that second
    // press has reached the game, brings the main menu back. The game's
    // journal, in its own order, tells which press did: the title it asks
    // of the compositor for a new main menu comes after Escape came in.
    void seconde_pression_pendant_la_pause() {
        QVERIFY(jusqu_a_la_fin());  // "JOUER" already shows the focus

        const qsizetype avant = journal().count(appui);
        QVERIFY(compositeur_.taper(espace + QStringList{QStringLiteral("-s"), QStringLiteral("300")} + espace));
        QVERIFY2(attendre_appuis(avant + 2), "la seconde pression n'arrive pas au jeu");
        // Escape is pressed again should it come while the game still drops
        // what waited through the pause (a few milliseconds, longer on a
        // loaded machine); the main menu takes no Escape.
        constexpr int essais = 5;
        constexpr int attente_menu_ms = 3000;
        fenetre_ = {};
        for (int essai = 0; essai < essais && fenetre_.isEmpty(); ++essai) {
            const qsizetype appuis = journal().count(appui);
            QVERIFY(compositeur_.taper({QStringLiteral("-k"), QStringLiteral("Escape")}));
            QVERIFY2(attendre_appuis(appuis + 1), "Echap n'arrive pas au jeu");
            fenetre_ = compositeur_.attendre_fenetre(titre::menu, attente_menu_ms);
        }
        QVERIFY2(!fenetre_.isEmpty(), "pas de retour au menu");

        // Where the first Escape came in.
        const QString fin = journal();
        qsizetype echap = -1;
        qsizetype rang = 0;
        for (auto appuis = appui.globalMatch(fin); appuis.hasNext() && echap == -1; ++rang) {
            const qsizetype position = appuis.next().capturedStart();
            echap = rang == avant + 2 ? position : -1;
        }
        QVERIFY2(echap != -1 && fin.lastIndexOf(titre_du_menu_demande) > echap,
                 "le \"Menu\" du recap a pris la seconde pression");
    }

    // Last: the window is gone afterwards, and so is the game, though Qt's
    // Wayland plugin may hang in its teardown.
    void fermeture() {
        QVERIFY(compositeur_.demander_fermeture(fenetre_));
        QVERIFY2(compositeur_.attendre_disparition(fenetre_, attente_ms), "la fenetre reste");
        verifier_fin_du_jeu(jeu_, attente_ms);
    }

    void cleanupTestCase() { arreter_jeu(jeu_); }
};

QTEST_GUILESS_MAIN(TestFenetreWayland)
#include "test_fenetre_wayland.moc"

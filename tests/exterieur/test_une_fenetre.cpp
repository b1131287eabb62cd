// One game per player: the built game started again while it runs, on a
// real X server, as a second click on the menu entry would. The second start
// opens no window, brings the first one to the front and ends with status 0,
// also when an earlier game was killed outright. Without a session bus, with
// a silent one, or when the game found does not answer, the start plays.

#include <QProcess>
#include <QtTest>

#include <csignal>
#include <memory>
#include <optional>

#include "bus_defaillant.h"
#include "dossier_jeu.h"
#include "fin_du_jeu.h"
#include "reperes.h"
#include "serveur_x.h"

namespace {

constexpr int attente_ms = 20000;

}  // namespace

class TestUneFenetre : public QObject {
    Q_OBJECT

    DossierJeu dossier_;
    ServeurX serveur_{{965, 767}};
    std::vector<std::unique_ptr<QProcess>> jeux_;

    // The built game started in the game folder, on this test's server.
    QProcess& lancer(const QProcessEnvironment& environnement) {
        auto& jeu = jeux_.emplace_back(std::make_unique<QProcess>());
        jeu->setWorkingDirectory(dossier_.chemin(QStringLiteral(".")));
        jeu->setProcessEnvironment(environnement);
        jeu->setProcessChannelMode(QProcess::ForwardedChannels);
        jeu->start(QStringLiteral(ZELK_JEU), {});
        jeu->waitForStarted();
        return *jeu;
    }
    QProcess& lancer() { return lancer(serveur_.environnement()); }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(serveur_.erreur().isEmpty(), qPrintable(serveur_.erreur())); }
    void cleanup() {
        for (const auto& jeu : jeux_) {
            arreter_jeu(*jeu);
        }
        jeux_.clear();
        QTRY_VERIFY_WITH_TIMEOUT(serveur_.fenetres(titre::menu).isEmpty(), attente_ms);
    }

    // Under a window that covers the screen, the running game comes back on
    // top with the keyboard focus; the second start opens nothing and ends.
    void seconde_au_premier_plan_data() {
        QTest::addColumn<bool>("premier_tue");
        QTest::newRow("second start while the game runs") << false;
        QTest::newRow("after a game killed by SIGKILL, nothing stale blocks") << true;
    }
    void seconde_au_premier_plan() {
        QFETCH(bool, premier_tue);
        if (premier_tue) {
            QProcess& tue = lancer();
            QVERIFY(!serveur_.attendre_fenetre(titre::menu, attente_ms).isEmpty());
            tue.kill();
            QVERIFY(tue.waitForFinished(attente_ms));
            QTRY_VERIFY_WITH_TIMEOUT(serveur_.fenetres(titre::menu).isEmpty(), attente_ms);
        }
        QProcess& premier = lancer();
        const QString fenetre = serveur_.attendre_fenetre(titre::menu, attente_ms);
        QVERIFY2(!fenetre.isEmpty(), "aucune fenetre du menu n'est apparue");
        const QString couverture = serveur_.couvrir_ecran();
        QVERIFY(!couverture.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(serveur_.fenetre_du_dessus(), couverture, attente_ms);
        QVERIFY(serveur_.fenetre_active() != fenetre);

        verifier_fin_du_jeu(lancer(), attente_ms);  // the second start
        if (QTest::currentTestFailed()) {
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(serveur_.fenetre_du_dessus(), fenetre, attente_ms);
        QTRY_COMPARE_WITH_TIMEOUT(serveur_.fenetre_active(), fenetre, attente_ms);
        QCOMPARE(serveur_.fenetres(titre::menu), QStringList{fenetre});
        QCOMPARE(premier.state(), QProcess::Running);
    }

    // A session whose bus cannot be reached, or holds every connection (a
    // stopped daemon, a socket that answers one byte, a bus that lets the
    // game in and never answers its Hello, or answers that alone, or all
    // but the request for the name, a TCP port that never answers): the
    // game opens its window and plays, as it would with no rule to keep,
    // the bus costing it a fraction of a second where it once held the
    // start for half a minute or more.
    void sans_bus_joue_seul_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<BusDefaillant::Prise>("prise");
        QTest::addColumn<BusDefaillant::Conduite>("conduite");
        using Prise = BusDefaillant::Prise;
        using Conduite = BusDefaillant::Conduite;
        QTest::newRow("no one at the bus's address") << false << Prise::locale << Conduite::muet;
        QTest::newRow("a socket there that accepts and never answers") << true << Prise::locale << Conduite::muet;
        QTest::newRow("a socket that answers one byte, then nothing") << true << Prise::locale << Conduite::un_octet;
        QTest::newRow("a bus that authenticates and never answers Hello")
            << true << Prise::locale << Conduite::sans_hello;
        QTest::newRow("a TCP address that never answers") << true << Prise::tcp << Conduite::file_pleine;
        QTest::newRow("over TCP, authenticated, Hello never answered") << true << Prise::tcp << Conduite::sans_hello;
        QTest::newRow("a bus that answers Hello and no other call") << true << Prise::locale << Conduite::seul_hello;
        QTest::newRow("a bus that answers every call but the request for the name")
            << true << Prise::locale << Conduite::sans_nom;
    }
    void sans_bus_joue_seul() {
        QFETCH(bool, present);
        QFETCH(BusDefaillant::Prise, prise);
        QFETCH(BusDefaillant::Conduite, conduite);
        std::optional<BusDefaillant> bus;
        QString adresse = QStringLiteral("unix:path=") + dossier_.chemin(QStringLiteral("bus"));
        if (present) {
            adresse = QString::fromUtf8(bus.emplace(prise, conduite).adresse());
            QVERIFY(!adresse.isEmpty());
        }
        QProcessEnvironment sans_bus = serveur_.environnement();
        sans_bus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse);
        QElapsedTimer depuis_le_lancement;
        depuis_le_lancement.start();
        QProcess& jeu = lancer(sans_bus);
        QVERIFY2(!serveur_.attendre_fenetre(titre::menu, attente_ms).isEmpty(), "aucune fenetre du menu n'est apparue");
        // The whole start, window included, well within a few seconds.
        QVERIFY2(depuis_le_lancement.elapsed() < 3000, qPrintable(QString::number(depuis_le_lancement.elapsed())));
        QCOMPARE(jeu.state(), QProcess::Running);
    }

    // The game holding the name is stopped (Ctrl+Z in its terminal) and
    // answers nothing: a later start plays on its own, in a window of its
    // own, rather than end with nothing shown.
    void seconde_joue_si_la_premiere_ne_repond_pas() {
        QProcess& premier = lancer();
        QVERIFY(!serveur_.attendre_fenetre(titre::menu, attente_ms).isEmpty());
        QCOMPARE(::kill(static_cast<pid_t>(premier.processId()), SIGSTOP), 0);
        const auto reprendre = qScopeGuard([&] { ::kill(static_cast<pid_t>(premier.processId()), SIGCONT); });
        QProcess& second = lancer();
        QTRY_COMPARE_WITH_TIMEOUT(serveur_.fenetres(titre::menu).size(), qsizetype{2}, attente_ms);
        QCOMPARE(second.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestUneFenetre)
#include "test_une_fenetre.moc"

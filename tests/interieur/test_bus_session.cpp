// The look at the session bus before the game starts: a bus that would hold
// the start, whatever its address, is told from one that lets Qt's
// connection through, by the whole handshake within the deadline, not by
// its first byte.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "bus_defaillant.h"
#include "plateforme/bus_session.h"

using Prise = BusDefaillant::Prise;
using Conduite = BusDefaillant::Conduite;

namespace {

constexpr std::chrono::milliseconds delai{300};

// Nothing listens there.
const QByteArray adresse_vide = "unix:path=/nonexistent/zelk/bus";

// The daemon's configuration: a session bus on a local socket, an abstract
// one and a TCP port, which lets in its user, and anyone anonymously (over
// TCP it cannot tell who connects), with the policy of Debian's own
// session bus (without it, replies are not delivered, Hello's included).
const char configuration[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:path=%1/bus</listen>\n"
    "  <listen>unix:abstract=%1/abstrait</listen>\n"
    "  <listen>tcp:host=127.0.0.1,port=0</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <auth>ANONYMOUS</auth>\n"
    "  <allow_anonymous/>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

}  // namespace

class TestBusSession : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    QProcess demon_;
    QList<QByteArray> entrees_demon_;  // the daemon's addresses, one an entry

    // The entry of the daemon's address that starts with `debut`.
    QByteArray entree_demon(const QByteArray& debut) const {
        for (const QByteArray& entree : entrees_demon_) {
            if (entree.startsWith(debut)) {
                return entree;
            }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dossier_.isValid());
        const QString programme = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (programme.isEmpty()) {
            return;  // the real daemon's rows skip
        }
        QFile fichier(dossier_.filePath(QStringLiteral("bus.conf")));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(QString::fromLatin1(configuration).arg(dossier_.path()).toUtf8());
        fichier.close();
        demon_.start(programme, {QStringLiteral("--config-file=") + fichier.fileName(), QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")});
        QVERIFY(demon_.waitForReadyRead(10000));
        entrees_demon_ = demon_.readLine().trimmed().split(';');
    }
    void cleanupTestCase() {
        demon_.terminate();
        demon_.waitForFinished();
    }
    void cleanup() {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Each way a bus can hold Qt's connection, at each kind of address:
    // set aside. A bus that closes the connection fails Qt's at once: left.
    void bus_defaillant_data() {
        QTest::addColumn<Prise>("prise");
        QTest::addColumn<Conduite>("conduite");
        QTest::addColumn<QByteArray>("adresse");  // %1: the bus's own
        QTest::addColumn<bool>("bloquant");
        const QByteArray seule = "%1";
        QTest::newRow("local, accepts and never answers") << Prise::locale << Conduite::muet << seule << true;
        QTest::newRow("local, one byte then nothing") << Prise::locale << Conduite::un_octet << seule << true;
        QTest::newRow("local, authenticates, never answers Hello")
            << Prise::locale << Conduite::sans_hello << seule << true;
        QTest::newRow("TCP, its queue full: the connection never completes")
            << Prise::tcp << Conduite::file_pleine << seule << true;
        QTest::newRow("TCP, accepts and never answers") << Prise::tcp << Conduite::muet << seule << true;
        QTest::newRow("TCP, one byte then nothing") << Prise::tcp << Conduite::un_octet << seule << true;
        QTest::newRow("TCP, authenticates, never answers Hello") << Prise::tcp << Conduite::sans_hello << seule << true;
        QTest::newRow("answers Hello, and no other call") << Prise::locale << Conduite::seul_hello << seule << true;
        QTest::newRow("answers every call but a name's: through")
            << Prise::locale << Conduite::sans_nom << seule << false;
        QTest::newRow("nothing at the first entry, the next silent")
            << Prise::locale << Conduite::muet << adresse_vide + ";%1" << true;
        QTest::newRow("local, closes at once: Qt fails as fast") << Prise::locale << Conduite::ferme << seule << false;
        QTest::newRow("TCP, closes at once") << Prise::tcp << Conduite::ferme << seule << false;
    }
    void bus_defaillant() {
        QFETCH(Prise, prise);
        QFETCH(Conduite, conduite);
        QFETCH(QByteArray, adresse);
        QFETCH(bool, bloquant);
        const BusDefaillant bus(prise, conduite);
        QVERIFY(!bus.adresse().isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresse.replace("%1", bus.adresse()));
        QCOMPARE(bus_session_bloquant(delai), bloquant);
    }

    // A real daemon, at each of its addresses, is left to Qt; so is the
    // bus after a dead entry, and the one in the runtime folder when no
    // address is given. A bus that holds, before the daemon, still holds:
    // Qt's connection stops at the first entry that accepts.
    void vrai_bus_data() {
        QTest::addColumn<QByteArray>("adresse");  // %1: the daemon's entry that starts so; %2: a bus that holds
        QTest::addColumn<QByteArray>("debut");
        QTest::addColumn<bool>("bloquant");
        QTest::newRow("its local socket") << QByteArray("%1") << QByteArray("unix:path=") << false;
        QTest::newRow("its abstract socket") << QByteArray("%1") << QByteArray("unix:abstract=") << false;
        QTest::newRow("TCP, let in anonymously") << QByteArray("%1") << QByteArray("tcp:") << false;
        QTest::newRow("after an entry where nothing listens")
            << adresse_vide + ";%1" << QByteArray("unix:path=") << false;
        QTest::newRow("no address: the runtime folder's") << QByteArray() << QByteArray("unix:path=") << false;
        QTest::newRow("after a bus that never answers Hello: held")
            << QByteArray("%2;%1") << QByteArray("unix:path=") << true;
    }
    void vrai_bus() {
        QFETCH(QByteArray, adresse);
        QFETCH(QByteArray, debut);
        QFETCH(bool, bloquant);
        if (entrees_demon_.isEmpty()) {
            QSKIP("dbus-daemon is not installed");
        }
        const QByteArray entree = entree_demon(debut);
        QVERIFY2(!entree.isEmpty(), entrees_demon_.join(';').constData());
        const BusDefaillant devant(Prise::locale, Conduite::sans_hello);
        if (adresse.isEmpty()) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier_.path()));
        } else {
            qputenv("DBUS_SESSION_BUS_ADDRESS", adresse.replace("%1", entree).replace("%2", devant.adresse()));
        }
        QCOMPARE(bus_session_bloquant(delai), bloquant);
    }
};

QTEST_GUILESS_MAIN(TestBusSession)
#include "test_bus_session.moc"

// The look at the session bus before the game starts: a bus that would hold
// the start, whatever its address, is told from one that lets Qt's
// connection through, by the whole handshake within the deadline, not by
// its first byte.

#include <QtTest>

#include "bus_defaillant.h"
#include "demon_bus.h"
#include "plateforme/bus_session.h"

using Prise = BusDefaillant::Prise;
using Conduite = BusDefaillant::Conduite;

namespace {

constexpr std::chrono::milliseconds delai{300};

// Nothing listens there.
const QByteArray adresse_vide = "unix:path=/nonexistent/zelk/bus";

}  // namespace

class TestBusSession : public QObject {
    Q_OBJECT

    DemonBus demon_;

private Q_SLOTS:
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
        if (demon_.adresse().isEmpty()) {
            QSKIP("dbus-daemon is not installed");
        }
        const QByteArray entree = demon_.entree(debut);
        QVERIFY2(!entree.isEmpty(), demon_.adresse().constData());
        const BusDefaillant devant(Prise::locale, Conduite::sans_hello);
        if (adresse.isEmpty()) {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(demon_.dossier()));
        } else {
            qputenv("DBUS_SESSION_BUS_ADDRESS", adresse.replace("%1", entree).replace("%2", devant.adresse()));
        }
        QCOMPARE(bus_session_bloquant(delai), bloquant);
    }
};

QTEST_GUILESS_MAIN(TestBusSession)
#include "test_bus_session.moc"

// The running game's answer to a later start, over a private bus: the token
// handed on from the platform data, whatever else they hold; a token too
// long to be one, or past the entries a desktop sends, is not; a request
// of the wrong kind is refused, and Ping and introspection still answer.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QtTest>

#include "demon_bus.h"
#include "plateforme/repondeur_activation.h"

namespace {

const QString chemin = QStringLiteral("/fr/zelk/flechettes");

QVariantMap entrees(int nombre) {
    QVariantMap donnees;
    for (int i = 0; i < nombre; ++i) {
        // Capitals come before "activation-token" in the map's order.
        donnees.insert(QStringLiteral("Autre-%1").arg(i, 6, 10, QLatin1Char('0')), i);
    }
    return donnees;
}

}  // namespace

class TestRepondeurActivation : public QObject {
    Q_OBJECT

    DemonBus demon_;
    QList<QByteArray> jetons_;  // as the game was handed them

    QDBusConnection connexion(const QString& nom) const {
        return QDBusConnection::connectToBus(QString::fromUtf8(demon_.entree("unix:path=")), nom);
    }
    // A call from another connection to the game's object on `jeu`.
    QDBusMessage appeler(const QDBusConnection& jeu, const QString& interface, const QString& membre,
                         const QVariantList& arguments = {}) const {
        QDBusMessage appel = QDBusMessage::createMethodCall(jeu.baseService(), chemin, interface, membre);
        appel.setArguments(arguments);
        return connexion(QStringLiteral("appelant")).call(appel, QDBus::Block, 20000);
    }

private Q_SLOTS:
    void initTestCase() {
        if (demon_.adresse().isEmpty()) {
            QSKIP("dbus-daemon is not installed");
        }
    }

    void jeton_transmis_data() {
        QTest::addColumn<QVariantMap>("donnees");
        QTest::addColumn<QList<QByteArray>>("attendus");
        const QString cle = QStringLiteral("activation-token");
        QTest::newRow("no platform data") << QVariantMap() << QList<QByteArray>{QByteArray()};
        QTest::newRow("the token alone") << QVariantMap{{cle, QStringLiteral("jeton-1")}}
                                         << QList<QByteArray>{"jeton-1"};
        QVariantMap apres = entrees(15);
        apres.insert(cle, QStringLiteral("jeton-16"));
        QTest::newRow("the token as 16th entry") << apres << QList<QByteArray>{"jeton-16"};
        QVariantMap trop_loin = entrees(16);
        trop_loin.insert(cle, QStringLiteral("jeton-17"));
        QTest::newRow("past the 16th entry: not read") << trop_loin << QList<QByteArray>{QByteArray()};
        QTest::newRow("1024 bytes: a token")
            << QVariantMap{{cle, QString(1024, QLatin1Char('j'))}} << QList<QByteArray>{QByteArray(1024, 'j')};
        QTest::newRow("1025 bytes: none")
            << QVariantMap{{cle, QString(1025, QLatin1Char('j'))}} << QList<QByteArray>{QByteArray()};
        QVariantMap lourdes = entrees(200'000);
        lourdes.insert(QStringLiteral("0"), QString(1'000'000, QLatin1Char('x')));
        lourdes.insert(cle, QStringLiteral("jeton-lourd"));
        QTest::newRow("a megabyte text, then 200,000 entries before the token: not read")
            << lourdes << QList<QByteArray>{QByteArray()};
    }
    void jeton_transmis() {
        QFETCH(QVariantMap, donnees);
        QFETCH(QList<QByteArray>, attendus);
        const QDBusConnection jeu = connexion(QStringLiteral("jeu"));
        QVERIFY(jeu.isConnected());
        jetons_.clear();
        const RepondeurActivation repondeur(jeu, chemin, [this](const QByteArray& jeton) { jetons_.append(jeton); });
        const QDBusMessage reponse = appeler(jeu, interface_application, QStringLiteral("Activate"), {donnees});
        QCOMPARE(reponse.type(), QDBusMessage::ReplyMessage);
        // Handed on through the event loop of the responder's thread.
        QTRY_COMPARE(jetons_, attendus);
    }

    // Not an Activate of the desktops' kind: refused, nothing handed on;
    // what Qt answers for every object still answers.
    void autres_appels_data() {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("membre");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("erreur");    // empty: a reply
        QTest::addColumn<QString>("contient");  // in the reply's first argument
        const QString application = QStringLiteral("org.freedesktop.Application");
        QTest::newRow("Activate with a text")
            << application << QStringLiteral("Activate") << QVariantList{QStringLiteral("jeton")}
            << QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs") << QString();
        QTest::newRow("a method it has not") << application << QStringLiteral("Open") << QVariantList()
                                             << QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod") << QString();
        QTest::newRow("Ping") << QStringLiteral("org.freedesktop.DBus.Peer") << QStringLiteral("Ping") << QVariantList()
                              << QString() << QString();
        QTest::newRow("introspection names Activate")
            << QStringLiteral("org.freedesktop.DBus.Introspectable") << QStringLiteral("Introspect") << QVariantList()
            << QString() << QStringLiteral(R"(<method name="Activate">)");
    }
    void autres_appels() {
        QFETCH(QString, interface);
        QFETCH(QString, membre);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, erreur);
        QFETCH(QString, contient);
        const QDBusConnection jeu = connexion(QStringLiteral("jeu"));
        jetons_.clear();
        const RepondeurActivation repondeur(jeu, chemin, [this](const QByteArray& jeton) { jetons_.append(jeton); });
        const QDBusMessage reponse = appeler(jeu, interface, membre, arguments);
        QCOMPARE(reponse.errorName(), erreur);
        if (!contient.isEmpty()) {
            QVERIFY2(reponse.arguments().value(0).toString().contains(contient),
                     qPrintable(reponse.arguments().value(0).toString()));
        }
        QCoreApplication::processEvents();
        QCOMPARE(jetons_, QList<QByteArray>());
    }
};

QTEST_GUILESS_MAIN(TestRepondeurActivation)
#include "test_repondeur_activation.moc"

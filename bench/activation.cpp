// What later starts cost the running game, on a session bus of its own:
// 10,000 Activate requests one after another, with the longest Ping to the
// game's object among them; then one request whose platform data weighs
// about 20 MB (many short texts, many numbers, or one long text), with the longest time the
// game's event loop was held and its resident memory before and after.
// The game's side is this program again, with --jeu: the check that keeps
// one game per player, and a timer that says each pause of its loop.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>

#include "plateforme/instance_unique.h"

namespace {

const QString nom = QStringLiteral(ZELK_IDENTIFIANT);
const QString chemin = QStringLiteral("/fr/zelk/flechettes");

// The game's side: says "pret" once it holds the name, then each pause of
// its event loop longer than 5 ms, in ms, and the length of each long token.
int jouer(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(nom);
    // Tokens beyond a hundred bytes only: the 10,000 short ones would fill
    // the pipe that the driver reads only between its measures.
    const auto venir = [](const QByteArray& jeton) {
        if (jeton.size() > 100) {
            std::printf("jeton %lld\n", qlonglong{jeton.size()});
        }
    };
    if (!premiere_instance(venir)) {
        return 1;
    }
    std::printf("pret\n");
    std::fflush(stdout);
    QElapsedTimer depuis;
    depuis.start();
    QTimer pouls;
    QObject::connect(&pouls, &QTimer::timeout, [&depuis] {
        if (const qint64 pause = depuis.restart(); pause > 5) {
            std::printf("pause %lld\n", pause);
            std::fflush(stdout);
        }
    });
    pouls.start(1);
    return QGuiApplication::exec();
}

// A figure of the game's /proc/<pid>/status, in MiB.
double memoire(qint64 pid, const QByteArray& champ) {
    QFile etat(QStringLiteral("/proc/%1/status").arg(pid));
    if (!etat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& ligne : etat.readAll().split('\n')) {
        if (ligne.startsWith(champ + ':')) {
            return ligne.mid(champ.size() + 1).trimmed().split(' ').constFirst().toDouble() / 1024;
        }
    }
    return -1;
}

QDBusMessage activer(const QVariantMap& donnees) {
    QDBusMessage demande = QDBusMessage::createMethodCall(nom, chemin, QStringLiteral("org.freedesktop.Application"),
                                                          QStringLiteral("Activate"));
    demande << donnees;
    return demande;
}

// The game started anew on `adresse`, once it holds the name.
bool demarrer_jeu(QProcess& jeu, const QString& adresse) {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresse);
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    jeu.setProcessEnvironment(environnement);
    jeu.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--jeu")});
    return jeu.waitForReadyRead(10000) && jeu.readLine().trimmed() == "pret";
}

// The longest pause the game has said; what it said of tokens, shown.
qint64 plus_longue_pause(QProcess& jeu) {
    qint64 plus_longue = 0;
    jeu.waitForReadyRead(500);
    for (const QByteArray& ligne : jeu.readAll().split('\n')) {
        if (ligne.startsWith("pause ")) {
            plus_longue = std::max(plus_longue, ligne.mid(6).toLongLong());
        } else if (ligne.startsWith("jeton ")) {
            std::printf("  le jeu a recu un jeton de %s octets\n", ligne.mid(6).constData());
        }
    }
    return plus_longue;
}

void rafale(const QDBusConnection& pilote) {
    QVariantMap donnees{{QStringLiteral("activation-token"), QStringLiteral("jeton-de-test")}};
    const QDBusMessage ping = QDBusMessage::createMethodCall(nom, chemin, QStringLiteral("org.freedesktop.DBus.Peer"),
                                                             QStringLiteral("Ping"));
    QElapsedTimer total;
    total.start();
    qint64 ping_max_us = 0;
    for (int i = 0; i < 10'000; ++i) {
        pilote.call(activer(donnees), QDBus::Block, 5000);
        if (i % 100 == 0) {
            QElapsedTimer aller_retour;
            aller_retour.start();
            pilote.call(ping, QDBus::Block, 5000);
            ping_max_us = std::max(ping_max_us, aller_retour.nsecsElapsed() / 1000);
        }
    }
    std::printf("10000 Activate: %.2f s, Ping le plus long %.2f ms\n", total.elapsed() / 1000.0, ping_max_us / 1000.0);
}

void lourde(const QString& adresse, const QDBusConnection& pilote, const char* forme, const QVariantMap& donnees) {
    QProcess jeu;
    if (!demarrer_jeu(jeu, adresse)) {
        std::printf("%s : le jeu n'a pas demarre\n", forme);
        return;
    }
    plus_longue_pause(jeu);  // its start
    const double avant = memoire(jeu.processId(), "VmRSS");
    QElapsedTimer reponse;
    reponse.start();
    const QDBusMessage retour = pilote.call(activer(donnees), QDBus::Block, 60000);
    const qint64 duree = reponse.elapsed();
    QThread::msleep(1000);
    const qint64 pause = plus_longue_pause(jeu);
    std::printf("%s : reponse %s en %lld ms, boucle du jeu tenue %lld ms, RSS %.0f -> %.0f MiB (pic %.0f MiB)\n", forme,
                retour.type() == QDBusMessage::ErrorMessage ? "erreur" : "ok", duree, pause, avant,
                memoire(jeu.processId(), "VmRSS"), memoire(jeu.processId(), "VmHWM"));
    jeu.kill();
    jeu.waitForFinished();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--jeu") == 0) {
        return jouer(argc, argv);
    }
    QCoreApplication application(argc, argv);
    QProcess demon;
    demon.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!demon.waitForReadyRead(10000)) {
        std::printf("dbus-daemon ne demarre pas\n");
        return 1;
    }
    const QString adresse = QString::fromUtf8(demon.readLine().trimmed());
    const QDBusConnection pilote = QDBusConnection::connectToBus(adresse, QStringLiteral("pilote"));

    QProcess jeu;
    if (!demarrer_jeu(jeu, adresse)) {
        std::printf("le jeu n'a pas demarre\n");
        return 1;
    }
    rafale(pilote);
    jeu.kill();
    jeu.waitForFinished();

    QVariantMap petites;
    for (int i = 0; i < 200'000; ++i) {
        petites.insert(QStringLiteral("cle-%1").arg(i), QString(60, QLatin1Char('x')));
    }
    lourde(adresse, pilote, "20 Mo en 200 000 textes", petites);
    QVariantMap nombres;
    for (int i = 0; i < 1'000'000; ++i) {
        nombres.insert(QStringLiteral("c%1").arg(i), i);
    }
    lourde(adresse, pilote, "20 Mo en 1 000 000 nombres", nombres);
    lourde(adresse, pilote, "20 Mo en un texte",
           {{QStringLiteral("activation-token"), QString(20'000'000, QLatin1Char('x'))}});
    demon.terminate();
    demon.waitForFinished();
    return 0;
}

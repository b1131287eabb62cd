#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// The daemon's configuration: a session bus on a local socket, an abstract
// one and a TCP port, which lets in its user, and anyone anonymously (over
// TCP it cannot tell who connects), with the policy of Debian's own
// session bus (without it, replies are not delivered, Hello's included).
inline constexpr char configuration_demon_bus[] =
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

// A private dbus-daemon for a test, with that configuration, its socket
// and abstract name under a folder of its own; stopped with the object.
class DemonBus {
public:
    DemonBus() {
        const QString programme = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        QFile fichier(dossier_.filePath(QStringLiteral("bus.conf")));
        if (programme.isEmpty() || !fichier.open(QIODevice::WriteOnly)) {
            return;
        }
        fichier.write(QString::fromLatin1(configuration_demon_bus).arg(dossier_.path()).toUtf8());
        fichier.close();
        demon_.start(programme, {QStringLiteral("--config-file=") + fichier.fileName(), QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")});
        if (demon_.waitForReadyRead(10000)) {
            entrees_ = demon_.readLine().trimmed().split(';');
        }
    }
    ~DemonBus() {
        demon_.terminate();
        demon_.waitForFinished();
    }
    DemonBus(const DemonBus&) = delete;
    DemonBus& operator=(const DemonBus&) = delete;

    // Empty when dbus-daemon is not installed, or did not start.
    QByteArray adresse() const { return entrees_.join(';'); }
    // The entry of its address that starts with `debut`.
    QByteArray entree(const QByteArray& debut) const {
        for (const QByteArray& entree : entrees_) {
            if (entree.startsWith(debut)) {
                return entree;
            }
        }
        return {};
    }
    // Where its socket is, named "bus".
    QString dossier() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
    QProcess demon_;
    QList<QByteArray> entrees_;
};

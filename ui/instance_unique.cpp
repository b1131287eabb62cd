#include "ui/instance_unique.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#include "ui/fenetre.h"

namespace {

// The socket and its lock live in the player's runtime folder
// ($XDG_RUNTIME_DIR, or a private folder of Qt's own under /tmp when it is
// unset), which only the player can reach: one game per user, and nothing
// there outlives the session.
QString chemin_runtime(const QString& nom) {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(nom);
}

// A token is a short opaque string; more from a socket is not a token.
constexpr qint64 taille_max_jeton = 4096;
// The system takes a connection to a listening socket at once, and a
// missing or dead one fails at once: no start waits when no game runs.
// These bound only a game whose socket takes nothing more.
constexpr int attente_ms = 1000;
// A start checking at the same moment holds the lock for a few
// milliseconds; this bounds only a lock the system cannot tell is stale.
constexpr int attente_verrou_ms = 5000;

void venir_au_premier_plan(const QByteArray& jeton) {
    if (menu_fenetre == nullptr) {
        return;
    }
    // Qt's Wayland plugin hands this token to the compositor when a window
    // asks to be activated; without one the compositor keeps the focus
    // where it is. X11 has no use for it.
    if (!jeton.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        qputenv("XDG_ACTIVATION_TOKEN", jeton);
    }
    // Back from the task bar if it was minimised, as Qt documents it.
    menu_fenetre->setWindowState((menu_fenetre->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    menu_fenetre->raise();
    menu_fenetre->activateWindow();
    // Where the desktop refuses the focus (no token, or a window manager
    // that prevents focus stealing), the window asks for attention instead;
    // Qt clears that request once the window is active.
    QApplication::alert(menu_fenetre);
}

// The running game's side: each start that connects sends its token (maybe
// empty) and closes.
void ecouter(QLocalServer& serveur) {
    QObject::connect(&serveur, &QLocalServer::newConnection, &serveur, [&serveur] {
        while (QLocalSocket* demande = serveur.nextPendingConnection()) {
            QObject::connect(demande, &QLocalSocket::disconnected, demande, [demande] {
                venir_au_premier_plan(demande->read(taille_max_jeton).trimmed());
                demande->deleteLater();
            });
        }
    });
}

// The later start's side: false when no game answers at `nom`.
bool prevenir_instance(const QString& nom) {
    QLocalSocket socket;
    socket.connectToServer(nom);
    if (!socket.waitForConnected(attente_ms)) {
        return false;
    }
    socket.write(qgetenv("XDG_ACTIVATION_TOKEN") + '\n');
    socket.waitForBytesWritten(attente_ms);
    socket.disconnectFromServer();
    return true;
}

}  // namespace

bool premiere_instance() {
    const QString nom = chemin_runtime(QStringLiteral("zelk-flechettes"));
    // Two starts at once would both find no game and both listen: the check
    // and the listening are one step under this lock. QLockFile takes over a
    // lock whose process has died, so a game killed while holding it blocks
    // nothing.
    QLockFile verrou(nom + QStringLiteral(".lock"));
    const bool verrouille = verrou.tryLock(attente_verrou_ms);
    if (prevenir_instance(nom)) {
        return false;
    }
    // A socket that no one answers was left by a game that was killed: it
    // goes before the new one is made. Without the lock, or should listening
    // fail, the game still plays, only without answering later starts.
    if (verrouille) {
        QLocalServer::removeServer(nom);
        auto* serveur = new QLocalServer(qApp);
        serveur->setSocketOptions(QLocalServer::UserAccessOption);
        if (serveur->listen(nom)) {
            ecouter(*serveur);
        }
    }
    return true;
}

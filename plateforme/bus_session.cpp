#include "plateforme/bus_session.h"

#include <QByteArray>
#include <QList>
#include <algorithm>

#include "plateforme/systeme.h"

namespace {

// The value of `cle` in one entry of a D-Bus address, such as
// "unix:path=/run/user/1000/bus,guid=...", its escapes undone.
QByteArray valeur(const QByteArray& entree, const QByteArray& cle) {
    const QList<QByteArray> paires = entree.mid(entree.indexOf(':') + 1).split(',');
    for (const QByteArray& paire : paires) {
        if (paire.startsWith(cle + '=')) {
            return QByteArray::fromPercentEncoding(paire.mid(cle.size() + 1));
        }
    }
    return {};
}

}  // namespace

bool bus_session_muet(std::chrono::milliseconds delai) {
    QByteArray adresses = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (adresses.isEmpty()) {
        // Without an address, the bus is looked for in the session's
        // runtime folder first.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) {
            return false;
        }
        adresses = "unix:path=" + runtime + "/bus";
    }
    const auto fin = std::chrono::steady_clock::now() + delai;
    // The entries are tried in turn: the first where something listens serves.
    for (const QByteArray& entree : adresses.split(';')) {
        const QByteArray chemin = valeur(entree, "path");
        const QByteArray abstrait = valeur(entree, "abstract");
        if (!entree.startsWith("unix:") || chemin.isEmpty() == abstrait.isEmpty()) {
            return false;
        }
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
        const EtatBus etat = interroger_bus(chemin.isEmpty() ? abstrait : chemin, chemin.isEmpty(),
                                            std::max(reste, std::chrono::milliseconds{0}));
        if (etat != EtatBus::absent) {
            return etat == EtatBus::muet;
        }
    }
    return false;
}

void ecarter_bus_muet() {
    // What the bus may cost the start-up: a daemon answers in a few
    // milliseconds.
    constexpr std::chrono::milliseconds attente{300};
    if (bus_session_muet(attente)) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "aucun:");
    }
}

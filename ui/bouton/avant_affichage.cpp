#include "ui/bouton/avant_affichage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputEvent>

namespace {

// Input events carry the window system's time (the X server's, the
// compositor's), whose origin the game does not know. A screen is built
// while one event is handled, the press of a button: in that event's clock,
// the screen shows at its stamp plus the time that handling took. The event
// waited a little before it was handled, so the moment comes out early,
// never late: a press made after the screen showed is never taken for one
// made before. The keyboard and the pointer are judged each by its own
// clock, which Qt's test events keep apart: a press of the other device
// during the pause is let through.
struct Horloge {
    quint64 dernier_instant = 0;  // stamp of the latest event let through
    quint64 affichage = 0;        // the latest screen's showing, in this clock; 0 for none
};

QElapsedTimer montre;
Horloge clavier;
Horloge souris;
bool en_attente_ecartee = false;  // while what waited is handed over, to be dropped
Horloge* derniere = nullptr;      // of the latest event let through
qint64 debut_traitement_ns = 0;   // when that event was handled, on `montre`

Horloge* horloge_de(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return &clavier;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return &souris;
        default:
            return nullptr;
    }
}

// Sees the player's input before the game's other rules do.
class FiltreAvantAffichage final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        Horloge* horloge = horloge_de(evenement->type());
        if (horloge == nullptr) {
            return false;
        }
        const quint64 instant = static_cast<QInputEvent*>(evenement)->timestamp();
        if (instant == 0 && !en_attente_ecartee) {
            return false;  // made by the program itself, with no time to judge by
        }
        if (en_attente_ecartee || instant < horloge->affichage) {
            // Accepted: a shortcut it would have overridden is skipped too,
            // and the key then comes as a press, dropped here as well.
            evenement->accept();
            return evenement->type() != QEvent::MouseMove;
        }
        horloge->dernier_instant = instant;
        derniere = horloge;
        debut_traitement_ns = montre.nsecsElapsed();
        return false;
    }
};

FiltreAvantAffichage* filtre() {
    static auto* const unique = [] {
        montre.start();
        return new FiltreAvantAffichage(qApp);
    }();
    return unique;
}

}  // namespace

void surveiller_les_entrees() { qApp->installEventFilter(filtre()); }

void noter_affichage() {
    // Installed again, it goes first among the application's filters: the
    // first key's and the click series' rules never see what it drops.
    surveiller_les_entrees();
    if (derniere != nullptr) {
        const auto traitement_ms = static_cast<quint64>((montre.nsecsElapsed() - debut_traitement_ns) / 1'000'000);
        derniere->affichage = derniere->dernier_instant + traitement_ms;
    }
}

void agir(const std::function<void()>& action) {
    action();
    noter_affichage();
}

void ecarter_entrees_en_attente() {
    // Handed over within a few milliseconds; the bound only guards against
    // a stream that never ends, such as a pointer moved all along.
    constexpr int duree_max_ms = 100;
    surveiller_les_entrees();
    en_attente_ecartee = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, duree_max_ms);
    en_attente_ecartee = false;
}

#include "bench/premiere_image.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Under xcb the first paint events come once the window is exposed, and the
// repaint that sends them flushes the backing store to the window right after,
// in the same call: the next turn of the event loop comes once the frame has
// been handed to the X server. One round trip then guarantees the server has
// drawn it, since it handles a client's requests in order (a capture of the
// screen at that moment shows the whole main menu).
void attendre_serveur_x() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform offers the X11 interface too, with no
    // connection behind it.
    xcb_connection_t* connexion = x11 == nullptr ? nullptr : x11->connection();
    if (connexion == nullptr) {
        return;  // another platform: nothing further to wait for
    }
    std::free(xcb_get_input_focus_reply(connexion, xcb_get_input_focus(connexion), nullptr));
}

// Watches every widget of the window, not the window alone: where opaque
// children cover it whole, the window itself is never painted. The widgets
// of one frame are painted in the same call, before the flush.
class GuetteurPremiereImage final : public QObject {
public:
    explicit GuetteurPremiereImage(QWidget& fenetre) : QObject(&fenetre), fenetre_(fenetre) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* cible, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint && cible->isWidgetType() &&
            static_cast<QWidget*>(cible)->window() == &fenetre_) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                attendre_serveur_x();
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget& fenetre_;
};

}  // namespace

void quitter_apres_premiere_image(QWidget& fenetre) { new GuetteurPremiereImage(fenetre); }

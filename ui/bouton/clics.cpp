#include "ui/bouton/clics.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace {

quint64 serie = 0;
quint64 instant_precedent = 0;  // of the latest press, in the events' milliseconds
QPointF point_precedent;        // of the latest press, on the screen

// The same test as the toolkit's own for a double-click, applied to every
// press in turn: a series goes on for as long as the player keeps clicking
// fast enough on the same spot. A clock that went back begins a new one.
bool continue_la_serie(const QMouseEvent& appui) {
    const QStyleHints* reglages = QGuiApplication::styleHints();
    const QPointF ecart = appui.globalPosition() - point_precedent;
    const int distance = reglages->mouseDoubleClickDistance();
    const auto intervalle = static_cast<quint64>(reglages->mouseDoubleClickInterval());
    return serie != 0 && appui.timestamp() - instant_precedent < intervalle && qAbs(ecart.x()) <= distance &&
           qAbs(ecart.y()) <= distance;
}

// Sees every event of the application before its receiver does. The second
// press of a double-click reaches the widgets as a double-click event. A
// press that a widget leaves goes on to its parent, the same press again:
// no time apart, on the same spot, it only continues its own series.
class SuitSeries final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* cible, QEvent* evenement) override {
        const QEvent::Type type = evenement->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && cible->isWidgetType()) {
            const auto& appui = *static_cast<QMouseEvent*>(evenement);
            if (!continue_la_serie(appui)) {
                ++serie;
            }
            instant_precedent = appui.timestamp();
            point_precedent = appui.globalPosition();
        }
        return false;
    }
};

}  // namespace

quint64 serie_de_clics() {
    // Watching starts with the first reading, when the first button shows,
    // before any press can reach one.
    static const bool installe = [] {
        qApp->installEventFilter(new SuitSeries(qApp));
        return true;
    }();
    Q_UNUSED(installe);
    return serie;
}

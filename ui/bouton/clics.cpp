#include "ui/bouton/clics.h"

#include <QApplication>
#include <QEvent>

namespace {

quint64 appuis = 0;

// Sees every event of the application before its receiver does. A press
// that a widget leaves goes on to its parent and counts again: only the
// growth matters.
class CompteAppuis final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* cible, QEvent* evenement) override {
        if (evenement->type() == QEvent::MouseButtonPress && cible->isWidgetType()) {
            ++appuis;
        }
        return false;
    }
};

}  // namespace

quint64 appuis_souris() {
    // Counting starts with the first reading, when the first button shows,
    // before any press can reach one.
    static const bool installe = [] {
        qApp->installEventFilter(new CompteAppuis(qApp));
        return true;
    }();
    Q_UNUSED(installe);
    return appuis;
}

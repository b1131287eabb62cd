#include "ui/bouton/clavier.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>

#include "ui/bouton/avant_affichage.h"

bool clavier_utilise = false;

namespace {

QPointer<QWidget> action;  // of the screen last built; hidden once it is cleared

bool touche_de_navigation(int touche) {
    switch (touche) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return false;
    }
}

// Waits for the player's first Tab, arrow key, Space or Return, and spends
// it on showing where the focus starts: on the screen's main action. In the
// entry, Tab moves on and Return submits as usual, both the keyboard in use;
// arrows and Space only edit the text.
class PremiereTouche final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* cible, QEvent* evenement) override {
        if (clavier_utilise || evenement->type() != QEvent::KeyPress || !cible->isWidgetType()) {
            return false;
        }
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (!touche_de_navigation(touche)) {
            return false;
        }
        if (qobject_cast<QLineEdit*>(cible) != nullptr) {
            clavier_utilise = touche == Qt::Key_Tab || touche == Qt::Key_Backtab || touche == Qt::Key_Return ||
                              touche == Qt::Key_Enter;
            return false;
        }
        clavier_utilise = true;
        if (action.isNull() || !action->isVisible()) {
            return false;
        }
        action->setFocus(Qt::TabFocusReason);
        action->update();  // it may have held the focus unmarked
        return true;
    }
};

}  // namespace

void retenir_action_principale(QWidget* bouton) {
    // Watching starts with the first screen, the main menu, before any key.
    static const bool installe = [] {
        qApp->installEventFilter(new PremiereTouche(qApp));
        return true;
    }();
    Q_UNUSED(installe);
    action = bouton;
    if (clavier_utilise) {
        bouton->setFocus(Qt::TabFocusReason);
    }
}

QPushButton* pressee_par(QPushButton* bouton, const QKeySequence& touche) {
    // The button's own action notes what it built as shown.
    auto* raccourci = new QShortcut(touche, bouton);
    QObject::connect(raccourci, &QShortcut::activated, bouton, [bouton] {
        clavier_utilise = true;
        bouton->click();
    });
    return bouton;
}

QPushButton* retour_par_echap(QPushButton* bouton) { return pressee_par(bouton, QKeySequence(Qt::Key_Escape)); }

void action_par(QWidget* temoin, const QKeySequence& touche, std::function<void()> action) {
    auto* raccourci = new QShortcut(touche, temoin);
    QObject::connect(raccourci, &QShortcut::activated, temoin, [action = std::move(action)] {
        clavier_utilise = true;
        agir(action);
    });
}

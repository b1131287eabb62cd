#pragma once

// The keyboard as the player uses it: keys go through the window to the
// focused widget, whichever it is.

#include "lecture_ecran.h"
#include "ui/bouton/clavier.h"

// One key pressed and let go. The widgets of a screen it leaves are hidden,
// and deleted once deferred deletes run.
inline void taper(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
    QTest::keyClick(menu_fenetre->windowHandle(), touche, modificateurs);
}

// The window system's time of the latest key it handed over, in its own
// clock, for as long as the object lives.
class HeureDesTouches final : public QObject {
public:
    HeureDesTouches() { qApp->installEventFilter(this); }
    quint64 derniere() const { return derniere_; }

protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::KeyPress || evenement->type() == QEvent::KeyRelease) {
            derniere_ = static_cast<QKeyEvent*>(evenement)->timestamp();
        }
        return false;
    }

private:
    quint64 derniere_ = 0;
};

// A key typed `nombre` times while the window answered nothing: the presses
// waited, addressed to the window that showed then, and the platform hands
// them over one after another, with no turn of the event loop between, each
// stamped `instant`, the time it was pressed (0: the time it is handed
// over). None of the screens or windows they leave is deleted before the
// caller lets deferred deletes run.
inline void taper_pendant_une_attente(QWindow* fenetre, Qt::Key touche, int nombre, quint64 instant = 0) {
    const QString texte(QLatin1Char(QTest::keyToAscii(touche)));
    for (int fois = 0; fois < nombre; ++fois) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            if (instant == 0) {
                qt_handleKeyEvent(fenetre, type, touche, Qt::NoModifier, texte);
                continue;
            }
            QKeyEvent evenement(type, touche, Qt::NoModifier, texte);
            evenement.setTimestamp(instant);
            QCoreApplication::sendEvent(fenetre, &evenement);
        }
    }
}

// A key typed `nombre` times without the window system's time, as some
// virtual keyboards give it, waiting in the queue for the event loop's next
// turn.
inline void poster_sans_heure(QWindow* fenetre, Qt::Key touche, int nombre) {
    const QString texte(QLatin1Char(QTest::keyToAscii(touche)));
    for (int fois = 0; fois < nombre; ++fois) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QCoreApplication::postEvent(fenetre, new QKeyEvent(type, touche, Qt::NoModifier, texte));
        }
    }
}

// The focused widget, as the player would name it: a button's text (the
// picture button's accessible name), "entree" or "aucun".
inline QString focus_actuel() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return QStringLiteral("aucun");
    }
    if (focus == nb_tours_input) {
        return QStringLiteral("entree");
    }
    auto* bouton = qobject_cast<QPushButton*>(focus);
    if (bouton == nullptr) {
        return QString::fromLatin1(focus->metaObject()->className());
    }
    return bouton->text().isEmpty() ? bouton->accessibleName() : bouton->text();
}

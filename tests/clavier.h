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

// A key typed `nombre` times while the window answered nothing: the presses
// waited, addressed to the window that showed then, and the platform hands
// them over one after another, with no turn of the event loop between. None
// of the screens or windows they leave is deleted before the caller lets
// deferred deletes run.
inline void taper_pendant_une_attente(QWindow* fenetre, Qt::Key touche, int nombre) {
    const QString texte(QLatin1Char(QTest::keyToAscii(touche)));
    for (int fois = 0; fois < nombre; ++fois) {
        qt_handleKeyEvent(fenetre, QEvent::KeyPress, touche, Qt::NoModifier, texte);
        qt_handleKeyEvent(fenetre, QEvent::KeyRelease, touche, Qt::NoModifier, texte);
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

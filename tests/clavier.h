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

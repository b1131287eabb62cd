#pragma once

#include <QKeySequence>
#include <QPushButton>
#include <QWidget>
#include <functional>

// The keyboard focus is shown only to a player who uses the keyboard, as a
// browser's focus-visible rule does: a player who only uses the mouse sees
// the game's own look on every screen.

// Set by the first Tab, arrow key, Space or Return in the window, or by a
// key that acts (below), and kept for the program's life: a new window
// (back to the main menu) keeps showing it.
extern bool clavier_utilise;

// `bouton`, just shown, is the action the screen's focus starts on. Once the
// keyboard has been used it takes the focus at once; before that, the first
// key puts the focus there. A screen that names none starts on nothing.
void retenir_action_principale(QWidget* bouton);

// `touche` presses `bouton` while it shows, as Space would with the focus
// on it. Like every press, a key made before its screen showed takes
// nothing.
QPushButton* pressee_par(QPushButton* bouton, const QKeySequence& touche);

// `bouton`, the screen's way back ("RETOUR", "Menu"): Escape presses it
// while it shows. Screens of a match have none, so no Escape stops one.
QPushButton* retour_par_echap(QPushButton* bouton);

// `touche` runs `action`, which builds another screen, while `temoin`
// shows; under the same rule as a press of a button.
void action_par(QWidget* temoin, const QKeySequence& touche, std::function<void()> action);

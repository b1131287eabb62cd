#pragma once

#include <QLineEdit>
#include <QPointer>
#include <chrono>

// The entry of the turn-limit screen; a new, empty one each time it is
// built, and null once its screen is gone, never a stale address.
extern QPointer<QLineEdit> nb_tours_input;

// How long a red "Entree invalide !" stays: three seconds. Tests shorten it
// where its order, not its length, is what they check.
extern std::chrono::milliseconds duree_entree_invalide;

// The turn-limit screen, and its "COMMENCER": a limited match, or a red
// "Entree invalide !" for `duree_entree_invalide`.
void nb_tours();
void suite_nb_tours();

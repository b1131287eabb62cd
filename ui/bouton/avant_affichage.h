#pragma once

#include <functional>

// A key or click that the player made before a screen showed takes nothing
// on it. While the game builds a screen (the recap pauses a whole second)
// presses wait in the window system's queue; handled afterwards, they would
// act on a screen the player had not seen yet.

// Watching starts with the first button, before any press can reach one.
void surveiller_les_entrees();

// Called as a button's action returns: the window now shows what the press
// built, and input stamped earlier, in the window system's own clock, is
// dropped from here on.
void noter_affichage();

// A press's action, which builds a screen, run; then that screen noted as
// shown, as above. Every press goes this way: a button's click or a key.
void agir(const std::function<void()>& action);

// For a screen whose building kept the window from answering long enough
// for the player to press again (the recap's pause), called once it is
// built: what waited in the window system's queue meanwhile is handed over
// at once and dropped, whatever its time. A virtual keyboard may stamp its
// keys with no time at all, which the rule above lets through.
void ecarter_entrees_en_attente();

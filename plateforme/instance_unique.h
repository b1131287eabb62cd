#pragma once

#include <QByteArray>
#include <functional>

// One game per player. A start while the player's game already runs opens
// no second window: it asks the running one to come to the front and ends.

// What a later start asks of the running game: its window at the front,
// with the activation token that start was given (empty if none).
using VenirAuPremierPlan = std::function<void(const QByteArray& jeton)>;

// True when this start is the player's only game, which then answers later
// starts, on the session bus, until its event loop ends, through `venir`.
// Also true, the game then playing on its own, without a session bus (or
// with one that ecarter_bus_bloquant set aside), and when the game
// found under the name does not answer (it is stopped, or another
// program holds the name), which is said on standard error. False when a
// running game was found and came to the front, handed the activation token
// this start was given, if any (XDG_ACTIVATION_TOKEN, which a Wayland
// compositor asks for before it lets another program's window take the
// focus): this start then has nothing more to do. Call once the application
// exists and has its desktop file name.
bool premiere_instance(VenirAuPremierPlan venir);

#pragma once

#include <chrono>

// Whether the session bus that Qt would connect to would hold the start:
// at the first entry of its address where something listens (a local
// socket, by path or abstract name, or a TCP port), the whole handshake
// that Qt's connection makes (authentication, then the bus's Hello and
// its answer), and the answer to one call more, are not through within
// `delai`. Qt would wait on each step for up to half a minute. Also true where the bus lets this user in
// neither by the user's id nor anonymously: Qt's library would then try
// other ways, which nothing bounds. False for a bus that ends the
// connection, which fails Qt's at once too, and for an address Qt alone
// can try (another transport, none at all), which fails, or not, at once.
bool bus_session_bloquant(std::chrono::milliseconds delai);

// Before the application exists: a session bus that would hold the start
// for more than a fraction of a second is set aside, its address made one
// that fails at once, so that nothing waits on it, neither Qt's own
// services as the application starts (Qt 6.8 asks the desktop portal for
// its settings there) nor the bridge to screen readers nor the check for a
// game already running; the game then plays on its own, as without a bus.
void ecarter_bus_bloquant();

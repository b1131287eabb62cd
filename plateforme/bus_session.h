#pragma once

#include <chrono>

// Whether the session bus that Qt would connect to is there and stays
// silent: the first local socket of its address where something listens
// accepts and says nothing within `delai`. Qt would wait on it without
// limit. False for an address Qt alone can try (another transport, none at
// all), which fails, or not, at once.
bool bus_session_muet(std::chrono::milliseconds delai);

// Before the application exists: a session bus that stays silent for a
// fraction of a second is set aside, its address made one that fails at once, so that
// nothing waits on it, neither Qt's own services as the application starts
// (Qt 6.8 asks the desktop portal for its settings there) nor the bridge to
// screen readers nor the check for a game already running; the game then
// plays on its own, as without a bus.
void ecarter_bus_muet();

#pragma once

#include <chrono>

// Whether the session bus that Qt would connect to is there and stays
// silent: the first local socket of its address where something listens
// accepts and says nothing within `delai`. Qt would wait on it without
// limit. False for an address Qt alone can try (another transport, none at
// all), which fails, or not, at once.
bool bus_session_muet(std::chrono::milliseconds delai);

#pragma once

#include <chrono>

// The last screen of a match: the chart of every dart, the final score, and
// "Menu" back to the main menu.
void recap();

// Between writing the chart and reading it back; the window answers nothing
// meanwhile.
extern std::chrono::milliseconds pause_recap;

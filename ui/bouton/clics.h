#pragma once

#include <QtGlobal>

// A number that grows at every press of a mouse button on the game's
// widgets, for the whole program: two equal readings mean no press came
// between them. The second press of a double-click does not count: Qt
// delivers it as a double-click event, to whatever widget lies under the
// pointer by then.
quint64 appuis_souris();

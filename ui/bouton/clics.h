#pragma once

#include <QtGlobal>

// Presses of the mouse come in series, one gesture each: a press within the
// system's double-click interval and distance of the press before it
// continues that press's series, whatever its rank (the third press of a
// triple-click too); any other press begins a new series.

// The number of the series that the latest press on the game's widgets
// belongs to, for the whole program; 0 before any press. Numbers only grow.
quint64 serie_de_clics();

#pragma once

// How to play, opened by F1 from the main menu: the zones, what a dart
// scores, the rules of a match and the keys.
void aide();

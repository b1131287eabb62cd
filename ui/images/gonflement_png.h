#pragma once

#include <QIODevice>

// Whether the PNG picture that starts at `debut` in `fichier` holds more
// compressed data than its own width and height need: a few hundred bytes
// of a 16 px entry can inflate to hundreds of megabytes, which the decoder
// inflates in full to check the picture's end. Inflates at most that bound
// plus one block, never the whole. A picture it cannot follow (no IHDR
// first, damaged data) is left for the decoder to refuse.
bool png_trop_gonfle(QIODevice& fichier, qint64 debut);

#pragma once

#include <QIODevice>

// A progressive JPEG is decoded again for each of its scans. Encoders write
// at most about a dozen: libjpeg's progressive script ten for a colour
// picture, six for a grey one, and the optimisers of the scan script a few
// more. A crafted file repeats a scan thousands of times and stalls the
// decoder for minutes. Ten times what any encoder writes leaves room for
// the most eager of them and keeps the worst picture accepted within a
// second of decoding.
inline constexpr int balayages_jpeg_max = 100;

// Whether the JPEG file read from `fichier`'s start has more scans than
// balayages_jpeg_max. Walks the markers without decoding, and stops once the
// bound is passed: one pass over the file at most. A file that is no JPEG
// has none. Leaves the device where it stops.
bool trop_de_balayages(QIODevice& fichier);

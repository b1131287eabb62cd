#pragma once

#include <QIODevice>

// The decoder goes over the whole picture again for each scan of a
// progressive JPEG. Encoders write at most about a dozen: libjpeg's
// progressive script ten for a colour picture, six for a grey one, and the
// optimisers of the script a few more. A crafted file repeats a scan
// thousands of times and stalls the decoder for minutes. Nearly three times
// the dozen leaves room for any encoder, and a picture at the bound costs
// at most a few times what a true one of its size does.
inline constexpr int balayages_jpeg_max = 32;

// Whether the JPEG file read from `fichier`'s start has more scans than
// balayages_jpeg_max. Walks the markers without decoding, and stops once the
// bound is passed: one pass over the file at most. A file that is no JPEG
// has none. Leaves the device where it stops.
bool trop_de_balayages(QIODevice& fichier);

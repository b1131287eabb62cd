#pragma once

#include <QByteArray>
#include <QIODevice>

// What of a PNG picture goes to the decoder.
struct PngBorne {
    // The picture rebuilt from the chunks that make its pixels, in their
    // order: the header, the palette and its transparency, the data, the
    // end. Every other chunk (texts, compressed or not, profiles, Exif,
    // suggested palettes, unknown ones) is left out unread: the decoder
    // keeps each text with the picture, and a text chunk whose length
    // claims 2 GiB makes it take 2 GiB. A chunk cut by the end of the file
    // is kept as cut, for the decoder to refuse.
    QByteArray octets;
    // Its data inflates beyond what its width and height need: a few
    // hundred bytes of a 16 px entry can inflate to hundreds of megabytes,
    // which the decoder inflates in full to check the picture's end.
    bool trop_gonfle = false;
};

// The PNG picture that starts at `debut` in `fichier`, rebuilt as above.
// Inflates at most the bound its IHDR gives plus one block, never the whole;
// data it cannot follow (before an IHDR, damaged) it copies unchecked for
// the decoder to refuse. Each byte of the file is read once at most.
PngBorne lire_png_borne(QIODevice& fichier, qint64 debut);

#pragma once

#include <QIODevice>
#include <QImage>
#include <QList>
#include <QStringList>

// A Windows icon holds a few sizes of at most 256 px. A file that claims
// more entries, or entries larger than that, is read only within these
// bounds: a small crafted file cannot stall the start-up. A cursor, the
// same format's other kind, is no icon.
inline constexpr int entrees_ico_max = 64;
inline constexpr int cote_ico_max = 256;

struct LectureIco {
    QList<QImage> images;
    QStringList depassements;  // one line per bound the file passed
    QString erreur;            // the reader's own words, when no image came
};

// The entries of at most `cote_max` px, or all of them when none is that
// small, one of each size: the last of that size that decodes. Each entry's
// size is the one its picture decodes to, read from its own header, not the
// size the directory claims; a PNG entry that does not start with its IHDR
// is left out, and so is an entry that is neither a PNG nor a bitmap. A PNG
// entry is decoded as PNG from what lire_png_borne() keeps of it, and left
// out when its data inflates beyond what its size needs: each picture is
// checked and decoded once at most.
LectureIco lire_ico(QIODevice& fichier, int cote_max);

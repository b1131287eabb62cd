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

// libjpeg decodes a frame into buffers of the whole picture, two bytes for
// each sample of each component, whatever part of it is shown, when it
// cannot decode the frame scan by scan: a progressive frame, and a
// sequential one whose first scan holds fewer components than the frame
// (one scan per component, as an encoder may write CMYK). A header of a few
// hundred bytes claiming 5792 px a side takes hundreds of megabytes. 20 Mi
// samples (a 4K photograph in 4:2:0 holds 12 Mi) keep those buffers to
// 40 MiB, and the game's peak under 90 MiB.
inline constexpr qint64 echantillons_tamponnes_max = 20 * 1024 * 1024;

// What the markers of a JPEG file say its decoding will cost.
struct MarqueursJpeg {
    int balayages = 0;  // counted up to balayages_jpeg_max + 1, where the walk stops
    bool progressif = false;
    bool tamponnee = false;   // a frame decoded into whole-picture buffers, progressive or not
    qint64 echantillons = 0;  // of the largest such frame: each component at its own sampling
};

// Walks the markers of the JPEG file read from `fichier`'s start without
// decoding: one pass over the file at most. A file that is no JPEG has no
// scan and no frame. Leaves the device where it stops.
MarqueursJpeg lire_marqueurs_jpeg(QIODevice& fichier);

// Whether the decoder would pass one of the bounds above.
inline bool trop_de_balayages(const MarqueursJpeg& marqueurs) { return marqueurs.balayages > balayages_jpeg_max; }
inline bool tampons_trop_grands(const MarqueursJpeg& marqueurs) {
    return marqueurs.tamponnee && marqueurs.echantillons > echantillons_tamponnes_max;
}

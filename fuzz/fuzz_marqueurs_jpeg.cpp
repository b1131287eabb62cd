#include <cstddef>
#include <cstdint>

#include "fuzz/essai_image.h"
#include "images/marqueurs_jpeg.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    preparer_essais_images();
    return 0;
}

// Any bytes, walked as a JPEG file: the walk stops at the first scan past
// its bound, and counts samples of a frame it has read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    EssaiEnMemoire essai(donnees, taille);
    const MarqueursJpeg marqueurs = lire_marqueurs_jpeg(essai.appareil());
    if (marqueurs.balayages > balayages_jpeg_max + 1 || marqueurs.echantillons < 0 ||
        (marqueurs.progressif && !marqueurs.tamponnee)) {
        __builtin_trap();
    }
    return 0;
}

#include <cstddef>
#include <cstdint>

#include "fuzz/essai_image.h"
#include "images/gonflement_png.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    preparer_essais_images();
    return 0;
}

// Any bytes, read as a PNG picture from their start: what is kept for the
// decoder is some of those bytes, never more.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    EssaiEnMemoire essai(donnees, taille);
    const PngBorne png = lire_png_borne(essai.appareil(), 0);
    if (png.octets.size() > static_cast<qsizetype>(taille)) {
        __builtin_trap();
    }
    return 0;
}

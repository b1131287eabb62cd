#include <cstddef>
#include <cstdint>

#include "fuzz/essai_image.h"
#include "images/lecture_ico.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    preparer_essais_images();
    return 0;
}

// Any bytes, read as an icon file: at most one picture of each size, each
// within the icon's bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    EssaiEnMemoire essai(donnees, taille);
    const LectureIco lecture = lire_ico(essai.appareil(), 64);
    if (lecture.images.size() > entrees_ico_max) {
        __builtin_trap();
    }
    for (const QImage& image : lecture.images) {
        if (image.width() > cote_ico_max || image.height() > cote_ico_max) {
            __builtin_trap();
        }
    }
    return 0;
}

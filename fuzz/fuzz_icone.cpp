#include <cstddef>
#include <cstdint>

#include "fuzz/essai_image.h"
#include "images/images.h"
#include "images/lecture_ico.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    preparer_essais_images();
    return 0;
}

// Any bytes, put as img/logo.ico and read as the game reads its window
// icon: each size it gives is within the icon's bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    IconeLue icone;
    relire_icone(icone, ecrire_essai(QStringLiteral("logo.ico"), donnees, taille), 1);
    for (const QSize& cote : icone.image.availableSizes()) {
        if (cote.width() > cote_ico_max || cote.height() > cote_ico_max) {
            __builtin_trap();
        }
    }
    return 0;
}

#include <cstddef>
#include <cstdint>

#include "fuzz/essai_image.h"
#include "images/images.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    preparer_essais_images();
    return 0;
}

// Any bytes, put as img/bg.jpg and read as the game reads a background for
// its 800 x 600 window: nothing larger than the window comes back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const QSize fenetre(800, 600);
    FondLu fond;
    relire_fond(fond, ecrire_essai(QStringLiteral("bg.jpg"), donnees, taille), fenetre);
    if (!fond.image.isNull() && !QRect(QPoint(), fenetre).contains(fond.image.rect())) {
        __builtin_trap();
    }
    return 0;
}

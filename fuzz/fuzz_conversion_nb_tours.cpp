#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz/lecture_attendue.h"
#include "ui/menus/conversion_nb_tours.h"

// Any bytes, read as what the player typed into the turn-limit entry: the
// game's answer, value or refusal, must be the one worked out independently.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    if (convertir_nb_tours(texte) != lecture_attendue(texte)) {
        __builtin_trap();
    }
    return 0;
}

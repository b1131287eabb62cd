#include "ui/menus/conversion_nb_tours.h"

#include <QChar>
#include <QList>
#include <limits>

namespace {

constexpr std::uint64_t magnitude_max = std::uint64_t{1} << 63;  // |INT64_MIN|

bool est_blanc(char32_t c) { return QChar::isSpace(c); }

bool est_chiffre(char32_t c) { return QChar::category(c) == QChar::Number_DecimalDigit; }

std::int64_t avec_signe(std::uint64_t magnitude, bool negatif) {
    if (negatif) {
        return magnitude >= magnitude_max ? std::numeric_limits<std::int64_t>::min()
                                          : -static_cast<std::int64_t>(magnitude);
    }
    return magnitude >= magnitude_max ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::optional<std::int64_t> convertir_nb_tours(const QString& texte) {
    // Code points, so digits outside the Basic Multilingual Plane count too.
    const QList<uint> codes = texte.toUcs4();
    qsizetype debut = 0;
    qsizetype fin = codes.size();
    while (debut < fin && est_blanc(codes[debut])) {
        ++debut;
    }
    while (fin > debut && est_blanc(codes[fin - 1])) {
        --fin;
    }

    bool negatif = false;
    if (debut < fin && (codes[debut] == U'+' || codes[debut] == U'-')) {
        negatif = codes[debut] == U'-';
        ++debut;
    }
    if (debut == fin) {
        return std::nullopt;
    }

    // Saturates at 2^63, which is enough to clamp either sign.
    std::uint64_t magnitude = 0;
    bool apres_chiffre = false;
    for (qsizetype i = debut; i < fin; ++i) {
        const char32_t c = codes[i];
        if (c == U'_') {
            const bool chiffre_suit = i + 1 < fin && est_chiffre(codes[i + 1]);
            if (!apres_chiffre || !chiffre_suit) {
                return std::nullopt;
            }
            apres_chiffre = false;
            continue;
        }
        if (!est_chiffre(c)) {
            return std::nullopt;
        }
        const auto chiffre = static_cast<std::uint64_t>(QChar::digitValue(c));
        magnitude = magnitude > (magnitude_max - chiffre) / 10 ? magnitude_max : magnitude * 10 + chiffre;
        apres_chiffre = true;
    }
    return avec_signe(magnitude, negatif);
}

#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

// The colours, as the game's look defines them, written again here so that
// the tests check the game's own constants against them.
namespace teinte {
inline const QColor blanc{"#ffffff"};
inline const QColor gris{"#a59898"};
inline const QColor vert{"#48d356"};
inline const QColor rouge{"#c21414"};
inline const QColor bleu{"#334ed1"};
}  // namespace teinte

// WCAG's contrast ratio between two colours, from 1 (the same) to 21.
inline double contraste(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto lineaire = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

#pragma once

#include <QColor>

// The colours, as the game's look defines them, written again here so that
// the tests check the game's own constants against them.
namespace teinte {
inline const QColor blanc{"#ffffff"};
inline const QColor gris{"#a59898"};
inline const QColor vert{"#48d356"};
inline const QColor rouge{"#c21414"};
inline const QColor bleu{"#334ed1"};
}  // namespace teinte

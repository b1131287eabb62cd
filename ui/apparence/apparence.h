#pragma once

#include <QColor>
#include <QFont>

// The colours every screen shares.
namespace couleurs {
inline const QColor texte{"white"};
inline const QColor gris{"#a59898"};   // panels and buttons
inline const QColor vert{"#48d356"};   // a held button, a counted throw, a win
inline const QColor rouge{"#c21414"};  // Stop, a void throw, a loss, a bad entry
inline const QColor bleu{"#334ed1"};   // the info button, a draw
}  // namespace couleurs

// The inner margin of panels and buttons, outside their size in digits and
// lines.
inline constexpr int marge_texte = 2;

// The game's font at a size in points. Where "Aldo the Apache" is not
// installed, a narrow face with the same digit width stands in for it;
// where that is missing too, a sans-serif face narrowed to its measure.
QFont police_jeu(int taille);

// n digits of `police`: widths on every screen are counted in digits. The
// fractional advance keeps a 26-digit panel at 50 points inside the window.
int largeur_chiffres(const QFont& police, int n);

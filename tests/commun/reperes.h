#pragma once

// What tests of both rooms look for in the game's window: its titles, its
// colours and where its buttons are, written from the game's description
// and never read from the game's headers, so that a value changed in the
// game fails the tests instead of moving with them.

#include <QColor>
#include <QPoint>
#include <QString>

namespace titre {
inline const QString menu = QStringLiteral("Menu | Jeu fléchettes Zelk");
inline const QString jeu = QStringLiteral("Jeu fléchettes Zelk");
inline const QString mode = QStringLiteral("Choix du mode de jeu");
}  // namespace titre

namespace teinte {
inline const QColor blanc{"#ffffff"};
inline const QColor gris{"#a59898"};   // panels and buttons
inline const QColor vert{"#48d356"};   // a button held down
inline const QColor rouge{"#c21414"};  // the Stop button
inline const QColor bleu{"#334ed1"};   // the info button
}  // namespace teinte

// A point of each button on the way from the main menu to the recap and of
// the turn-limit screen's, in the window: 20 pixels right of and 10 below
// the button's top-left corner, which the smallest of them, "Stop", still
// holds.
namespace clic {
constexpr QPoint dans(int x, int y) { return QPoint(x, y) + QPoint(20, 10); }
inline constexpr QPoint jouer = dans(600, 470);
inline constexpr QPoint tours_definis = dans(55, 200);
inline constexpr QPoint tours_infinis = dans(55, 310);
inline constexpr QPoint retour_des_tours = dans(325, 490);
inline constexpr QPoint zone_a = dans(400, 250);
inline constexpr QPoint stop = dans(720, 10);
inline constexpr QPoint suivant_ou_recap = dans(310, 410);
inline constexpr QPoint menu_du_recap = dans(715, 540);
}  // namespace clic

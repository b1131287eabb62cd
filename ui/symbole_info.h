#pragma once

#include <QPixmap>
#include <QSize>

inline constexpr QSize taille_symbole_info{20, 20};

// A small white letter i on a transparent 20 x 20 picture.
QPixmap symbole_info();

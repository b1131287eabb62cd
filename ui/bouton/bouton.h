#pragma once

#include <QColor>
#include <QPushButton>
#include <QWidget>

// The game's push button, one room for all it does: its look, painted by
// hand; the keyboard focus, marked only for a player who uses the keyboard
// (clavier.h); and the click rules: no press of a series begun before the
// button showed acts on it (clics.h), and once its screen is gone it takes
// no key or click.

inline constexpr int bordure_bouton = 4;

// A hidden button of `parent`: white text on `fond`, a raised border of
// bordure_bouton pixels, green and sunken while held, a cross pointer. Its
// colours at rest live in its palette. A click never takes the focus.
QPushButton* nouveau_bouton_zelk(const QColor& fond, QWidget* parent);

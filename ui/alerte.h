#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

// A text panel that screen readers speak as it appears: it carries the
// notification role, its text as its name. Not yet placed; width in digits
// and height in lines, 0 takes the size of the text.
QLabel* bandeau_alerte(const QString& texte, int taille, int largeur, int hauteur, const QColor& fond);

// Has screen readers say `texte` from the window, for a panel that may be
// gone before they reach it: where Qt has announcements (6.8 and later).
void annoncer(const QString& texte);

#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

// A text panel that screen readers speak as it appears: it carries the
// alert role of a message box, its text as its name, and the focused widget
// carries its text as its description while it lives. Not yet placed.
QLabel* bandeau_alerte(const QString& texte, int taille, const QColor& fond);

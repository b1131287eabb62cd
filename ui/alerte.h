#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

// A text panel that screen readers speak as it appears: it carries the
// notification role, its text as its name. Not yet placed.
QLabel* bandeau_alerte(const QString& texte, int taille, const QColor& fond);

#pragma once

#include <QColor>
#include <QString>

#include "ui/styles.h"

// A result or end screen: a two-line message panel across the window and
// one button under it.
void ecran_message(const QString& texte, int taille, int largeur, const QColor& fond, const QString& texte_bouton,
                   Action action);

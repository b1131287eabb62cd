#pragma once

#include <QList>
#include <QString>

class QImage;

// Writes one .ico file holding every image (square, 1 to 256 px), each entry
// stored as PNG: Qt's own ico writer keeps a single image per file.
// Returns false, with the reason in `erreur`, if the file could not be written.
bool ecrire_ico(const QString& chemin, const QList<QImage>& images, QString& erreur);

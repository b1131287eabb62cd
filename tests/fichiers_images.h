#pragma once

#include <QImage>

#include "ui/fenetre.h"
#include "ui/images/images.h"

// A background file as the game decodes it for its window.
inline QImage fond_decode(const QString& chemin) {
    FondLu fond;
    relire_fond(fond, chemin, taille_fenetre);
    return fond.image.toImage().convertToFormat(QImage::Format_RGB32);
}

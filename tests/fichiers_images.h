#pragma once

#include <QImage>

#include "ui/images/images.h"

// A background file as the game decodes it.
inline QImage fond_decode(const QString& chemin) {
    FondLu fond;
    relire_fond(fond, chemin);
    return fond.image.toImage().convertToFormat(QImage::Format_RGB32);
}

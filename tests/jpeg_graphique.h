#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "recap/graphique_recap.h"

// A chart's bytes as the game encodes it, to compare with a file's.
inline QByteArray jpeg_du_graphique(const QImage& graphique) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    encoder_graphique_recap(graphique, tampon, nullptr);
    return octets;
}

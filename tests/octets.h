#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "fichiers.h"
#include "recap/graphique_recap.h"

// Bytes to compare: a file's (contenu, from fichiers.h), and a chart's as
// the game encodes it.

inline QByteArray jpeg_du_graphique(const QImage& graphique) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    encoder_graphique_recap(graphique, tampon, nullptr);
    return octets;
}

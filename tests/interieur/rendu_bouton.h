#pragma once

// What a painted button shows, read from its pixels.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include "reperes.h"

// The border the look gives every button, in pixels.
inline constexpr int bordure_bouton = 4;

// The colour covering most of the button's inside, the ink drawn on it, how
// many pixels its border takes, and whether it stands out (lit at the top
// left) or sinks in.
struct Peinture {
    QColor fond;
    QColor encre;
    int bord = 0;
    QString relief;
};

inline Peinture peinture(const QImage& image) {
    const QRect interieur = image.rect().adjusted(bordure_bouton, bordure_bouton, -bordure_bouton, -bordure_bouton);
    QHash<QRgb, int> comptes;
    bool blanc = false;
    for (int y = interieur.top(); y <= interieur.bottom(); ++y) {
        for (int x = interieur.left(); x <= interieur.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ++comptes[pixel];
            blanc = blanc || pixel == teinte::blanc.rgb();
        }
    }
    QRgb dominant = 0;
    for (auto it = comptes.cbegin(); it != comptes.cend(); ++it) {
        if (it.value() > comptes.value(dominant)) {
            dominant = it.key();
        }
    }
    Peinture vue{QColor(dominant), blanc ? teinte::blanc : QColor(), 0, {}};
    while (vue.bord < interieur.left() + 1 && image.pixel(vue.bord, vue.bord) != dominant) {
        ++vue.bord;
    }
    const int haut_gauche = QColor(image.pixel(1, 1)).lightness();
    const int bas_droite = QColor(image.pixel(image.width() - 2, image.height() - 2)).lightness();
    vue.relief = haut_gauche > bas_droite ? QStringLiteral("releve") : QStringLiteral("enfonce");
    return vue;
}

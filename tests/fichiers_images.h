#pragma once

// Picture files for the tests: the game's own, written in place, and
// decoded as the game decodes its backgrounds.

#include <QFile>
#include <QImage>
#include <QtTest>

#include "ui/fenetre.h"
#include "ui/images/images.h"

inline QByteArray contenu_original(const QString& nom) {
    QFile fichier(QStringLiteral(ZELK_IMG_DIR "/") + nom);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Written in place: the file keeps its inode.
inline void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    QCOMPARE(fichier.write(octets), octets.size());
}

// A background file as the game decodes it for its window.
inline QImage fond_decode(const QString& chemin) {
    FondLu fond;
    relire_fond(fond, chemin, taille_fenetre);
    return fond.image.toImage().convertToFormat(QImage::Format_RGB32);
}

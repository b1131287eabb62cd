#pragma once

// Windows icon files built byte by byte, saying what a crafted file would:
// each directory entry claims a side and points at one of the given
// pictures (PNG files, or a bitmap's bytes), which many entries may share.

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QList>
#include <QtEndian>

struct EntreeFabriquee {
    int cote_annoncee;  // 256 is written 0, as the format wants
    int image;          // index in the list of pictures
};

inline QByteArray png_carre(int cote, const QColor& couleur) {
    QImage carre(cote, cote, QImage::Format_ARGB32);
    carre.fill(couleur);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    carre.save(&tampon, "png");
    return octets;
}

// A bitmap entry's header for a `cote` px picture of 32 bits a pixel,
// without the pixels: the decoder fails on it.
inline QByteArray bitmap_sans_pixels(int cote) {
    QByteArray entete(40, '\0');
    qToLittleEndian(quint32{40}, entete.data());
    qToLittleEndian(static_cast<qint32>(cote), entete.data() + 4);
    qToLittleEndian(static_cast<qint32>(2 * cote), entete.data() + 8);  // the picture and its mask
    qToLittleEndian(quint16{1}, entete.data() + 12);
    qToLittleEndian(quint16{32}, entete.data() + 14);
    return entete;
}

inline QByteArray fabriquer_ico(const QList<QByteArray>& pngs, const QList<EntreeFabriquee>& entrees) {
    const auto ajouter = [](QByteArray& octets, auto valeur) {
        const auto petit_boutiste = qToLittleEndian(valeur);
        octets.append(reinterpret_cast<const char*>(&petit_boutiste), sizeof petit_boutiste);
    };
    QByteArray fichier;
    ajouter(fichier, quint16{0});
    ajouter(fichier, quint16{1});
    ajouter(fichier, static_cast<quint16>(entrees.size()));
    QList<quint32> debuts;
    quint32 debut = 6 + 16 * static_cast<quint32>(entrees.size());
    for (const QByteArray& png : pngs) {
        debuts << debut;
        debut += static_cast<quint32>(png.size());
    }
    for (const EntreeFabriquee& entree : entrees) {
        const auto cote = static_cast<char>(entree.cote_annoncee % 256);
        fichier.append(cote).append(cote).append('\0').append('\0');
        ajouter(fichier, quint16{1});   // planes
        ajouter(fichier, quint16{32});  // bits per pixel
        ajouter(fichier, static_cast<quint32>(pngs[entree.image].size()));
        ajouter(fichier, debuts[entree.image]);
    }
    for (const QByteArray& png : pngs) {
        fichier += png;
    }
    return fichier;
}

// An icon of `nombre` entries of `cote` px, each pointing at a copy of its own
// of `png`: each is read and decoded apart.
inline QByteArray ico_de_copies(const QByteArray& png, int nombre, int cote) {
    QList<EntreeFabriquee> entrees;
    for (int i = 0; i < nombre; ++i) {
        entrees << EntreeFabriquee{cote, i};
    }
    return fabriquer_ico(QList<QByteArray>(nombre, png), entrees);
}

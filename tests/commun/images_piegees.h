#pragma once

// Crafted pictures, built by the tests: small files that would cost the game
// far more than their size to decode.

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <zlib.h>

// A picture of `taille` whose every pixel differs from its neighbours: a
// misplaced cut or a scan left out shows.
inline QImage degrade(QSize taille) {
    QImage image(taille, QImage::Format_RGB32);
    for (int y = 0; y < taille.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < taille.width(); ++x) {
            ligne[x] = qRgb(x % 256, y % 256, (x / 256 + y / 256) * 32 % 256);
        }
    }
    return image;
}

// That picture as Qt's writer saves it: one scan, or ten when progressive
// (six in grey); in colour, YCbCr with its colour at half size both ways.
inline QByteArray jpeg(QSize taille, bool progressif, bool gris = false) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "jpeg");
    ecrivain.setProgressiveScanWrite(progressif);
    ecrivain.write(gris ? degrade(taille).convertToFormat(QImage::Format_Grayscale8) : degrade(taille));
    return octets;
}

// A progressive JPEG whose last scan comes `repetitions` more times before
// the end of the picture; the decoder goes through each again.
inline QByteArray jpeg_balayage_repete(QSize taille, int repetitions) {
    QByteArray octets = jpeg(taille, true);
    // The scan's data holds no 0xFF 0xDA: each of its 0xFF bytes is
    // followed by 0x00. What follows the scan is the end marker alone.
    const qsizetype dernier = octets.lastIndexOf(QByteArrayLiteral("\xFF\xDA"));
    const QByteArray balayage = octets.mid(dernier, octets.size() - 2 - dernier);
    octets.insert(octets.size() - 2, balayage.repeated(repetitions));
    return octets;
}

// A progressive JPEG whose last scan's data hides `repetitions` more
// copies of that scan behind an invalid marker, FF 05, whose would-be
// length, 7F F0, spans them all. With a restart interval, libjpeg skips
// such a marker as it looks for the next restart, and decodes every scan
// hidden there. `taille` small enough for them to fit in that length.
inline QByteArray jpeg_balayages_caches(QSize taille, int repetitions) {
    const qsizetype fin_du_dernier = jpeg(taille, true).size() - 2;
    QByteArray octets = jpeg_balayage_repete(taille, repetitions);
    octets.insert(fin_du_dernier, QByteArrayLiteral("\xFF\x05\x7F\xF0"));
    octets.insert(2, QByteArrayLiteral("\xFF\xDD\x00\x04\x00\x01"));  // DRI: a restart at every MCU
    return octets;
}

// A JPEG of a small picture, baseline or progressive, whose header claims
// `annoncee`: the decoder would go through rows that the file does not hold.
inline QByteArray jpeg_annoncant(QSize annoncee, bool progressif = false, bool gris = false) {
    QByteArray octets = jpeg({16, 16}, progressif, gris);
    // The frame header, SOF0 or SOF2: marker, length, precision, then height
    // and width.
    const qsizetype trame = octets.indexOf(progressif ? QByteArrayLiteral("\xFF\xC2") : QByteArrayLiteral("\xFF\xC0"));
    qToBigEndian(static_cast<quint16>(annoncee.height()), octets.data() + trame + 5);
    qToBigEndian(static_cast<quint16>(annoncee.width()), octets.data() + trame + 7);
    return octets;
}

// A PNG chunk: length, type, data and the CRC of type and data.
inline QByteArray bloc_png(const QByteArray& type, const QByteArray& donnees) {
    QByteArray bloc(4, '\0');
    qToBigEndian(static_cast<quint32>(donnees.size()), bloc.data());
    bloc += type + donnees;
    const QByteArray crc_couvert = type + donnees;
    QByteArray crc(4, '\0');
    qToBigEndian(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(crc_couvert.constData()),
                                            static_cast<uInt>(crc_couvert.size()))),
                 crc.data());
    return bloc + crc;
}

// The data of an IHDR: width, height, 8 bits a channel, RGBA.
inline QByteArray donnees_ihdr(quint32 largeur, quint32 hauteur) {
    QByteArray ihdr(13, '\0');
    qToBigEndian(largeur, ihdr.data());
    qToBigEndian(hauteur, ihdr.data() + 4);
    ihdr[8] = 8;  // bits per channel
    ihdr[9] = 6;  // RGBA
    return ihdr;
}

// A `cote` px RGBA PNG whose data inflates to `gonfles` bytes of zeros: its
// rows, transparent, then far more than they need. A few KiB of file.
inline QByteArray png_gonfle(int cote, qint64 gonfles) {
    // qCompress puts the inflated size before a zlib stream.
    const QByteArray flux = qCompress(QByteArray(gonfles, '\0'), 9).mid(4);
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + bloc_png("IHDR", donnees_ihdr(cote, cote)) +
           bloc_png("IDAT", flux) + bloc_png("IEND", {});
}

// Where a chunk goes in a PNG: before its IHDR, or right after it.
inline constexpr qsizetype avant_ihdr = 8;
inline constexpr qsizetype apres_ihdr = 8 + 8 + 13 + 4;

// `png` with one more chunk at `position`.
inline QByteArray png_avec_bloc(QByteArray png, qsizetype position, const QByteArray& type, const QByteArray& donnees) {
    return png.insert(position, bloc_png(type, donnees));
}

// A PNG of 16 px whose chunk `type`, right after its IHDR, claims 2 GiB of
// data: five bytes of it follow, and the file ends. 46 bytes.
inline QByteArray png_bloc_annoncant(const QByteArray& type) {
    QByteArray bloc(4, '\0');
    qToBigEndian(quint32{0x7FFFFFF0}, bloc.data());
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + bloc_png("IHDR", donnees_ihdr(16, 16)) + bloc + type +
           QByteArrayLiteral("Title");
}

// `png` with `nombre` zTXt chunks after its IHDR, each a text that inflates
// to `gonfles` bytes: the decoder keeps every text with the picture.
inline QByteArray png_textes_gonfles(const QByteArray& png, int nombre, qint64 gonfles) {
    const QByteArray texte = QByteArray("Comment\0\0", 9) + qCompress(QByteArray(gonfles, 'a'), 9).mid(4);
    QByteArray octets = png;
    for (int i = 0; i < nombre; ++i) {
        octets = png_avec_bloc(octets, apres_ihdr, "zTXt", texte);
    }
    return octets;
}

// A grey PNG of `cote` px, its rows all there and all black: a few tens of
// KiB for thousands of pixels a side.
inline QByteArray png_gris(int cote) {
    QByteArray ihdr = donnees_ihdr(cote, cote);
    ihdr[9] = 0;  // grey
    const QByteArray flux = qCompress(QByteArray(qint64{cote} * (1 + cote), '\0'), 9).mid(4);
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + bloc_png("IHDR", ihdr) + bloc_png("IDAT", flux) +
           bloc_png("IEND", {});
}

// A GIF of 35 bytes whose screen and one picture claim `cote` px a side,
// two colours: the decoder makes the whole picture from a few codes.
inline QByteArray gif_annoncant(quint16 cote) {
    QByteArray octets = QByteArrayLiteral("GIF89a");
    const auto cote_le = [&octets, cote] {
        octets.append(static_cast<char>(cote & 0xFF)).append(static_cast<char>(cote >> 8));
    };
    cote_le();
    cote_le();
    octets += QByteArrayLiteral(
        "\x80\0\0"
        "\0\0\0\xFF\xFF\xFF"
        ",\0\0\0\0");  // two colours, the picture at 0, 0
    cote_le();
    cote_le();
    return octets + QByteArrayLiteral("\0\x02\x02\x44\x01\0;");
}

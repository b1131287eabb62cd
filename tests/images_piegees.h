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

// That picture as Qt's writer saves it: one scan, or ten when progressive.
inline QByteArray jpeg(QSize taille, bool progressif) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "jpeg");
    ecrivain.setProgressiveScanWrite(progressif);
    ecrivain.write(degrade(taille));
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

// A JPEG of a small picture whose header claims `annoncee`: the decoder
// would go through rows that the file does not hold.
inline QByteArray jpeg_annoncant(QSize annoncee) {
    QByteArray octets = jpeg({16, 16}, false);
    // The baseline frame header: marker, length, precision, then height
    // and width.
    const qsizetype trame = octets.indexOf(QByteArrayLiteral("\xFF\xC0"));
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

// A `cote` px RGBA PNG whose data inflates to `gonfles` bytes of zeros: its
// rows, transparent, then far more than they need. A few KiB of file.
inline QByteArray png_gonfle(int cote, qint64 gonfles) {
    QByteArray ihdr(13, '\0');
    qToBigEndian(static_cast<quint32>(cote), ihdr.data());
    qToBigEndian(static_cast<quint32>(cote), ihdr.data() + 4);
    ihdr[8] = 8;  // bits per channel
    ihdr[9] = 6;  // RGBA
    // qCompress puts the inflated size before a zlib stream.
    const QByteArray flux = qCompress(QByteArray(gonfles, '\0'), 9).mid(4);
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + bloc_png("IHDR", ihdr) + bloc_png("IDAT", flux) +
           bloc_png("IEND", {});
}

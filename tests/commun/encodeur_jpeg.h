#pragma once

// JPEG files of the kinds Qt's writer does not make, encoded by libjpeg
// itself: CMYK, arithmetic coding, one scan per component.

#include <QByteArray>
#include <QSize>
#include <QtEndian>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

enum class CouleursJpeg { gris, ycbcr, cmyk };

struct SorteJpeg {
    CouleursJpeg couleurs = CouleursJpeg::ycbcr;
    bool progressif = false;
    bool arithmetique = false;
    bool par_composante = false;  // sequential, one scan for each component
};

// A picture of `taille` in that kind, each sample of its own value; its frame
// header then claims `annoncee` when that is valid: the decoder would go
// through rows that the file does not hold.
inline QByteArray jpeg_libjpeg(QSize taille, SorteJpeg sorte, QSize annoncee = {}) {
    jpeg_compress_struct compression{};
    jpeg_error_mgr erreurs{};
    compression.err = jpeg_std_error(&erreurs);
    jpeg_create_compress(&compression);
    unsigned char* sortie = nullptr;
    unsigned long taille_sortie = 0;
    jpeg_mem_dest(&compression, &sortie, &taille_sortie);
    compression.image_width = static_cast<JDIMENSION>(taille.width());
    compression.image_height = static_cast<JDIMENSION>(taille.height());
    const int composantes = sorte.couleurs == CouleursJpeg::gris ? 1 : sorte.couleurs == CouleursJpeg::cmyk ? 4 : 3;
    compression.input_components = composantes;
    compression.in_color_space = sorte.couleurs == CouleursJpeg::gris   ? JCS_GRAYSCALE
                                 : sorte.couleurs == CouleursJpeg::cmyk ? JCS_CMYK
                                                                        : JCS_RGB;
    jpeg_set_defaults(&compression);
    compression.arith_code = sorte.arithmetique ? TRUE : FALSE;
    std::vector<jpeg_scan_info> balayages(static_cast<std::size_t>(composantes));
    if (sorte.progressif) {
        jpeg_simple_progression(&compression);
    } else if (sorte.par_composante) {
        for (int c = 0; c < composantes; ++c) {
            balayages[static_cast<std::size_t>(c)] = {1, {c, 0, 0, 0}, 0, 63, 0, 0};
        }
        compression.scan_info = balayages.data();
        compression.num_scans = composantes;
    }
    jpeg_start_compress(&compression, TRUE);
    std::vector<JSAMPLE> ligne(static_cast<std::size_t>(taille.width() * composantes));
    while (compression.next_scanline < compression.image_height) {
        for (std::size_t i = 0; i < ligne.size(); ++i) {
            ligne[i] = static_cast<JSAMPLE>((i * 7 + compression.next_scanline * 13) % 256);
        }
        JSAMPROW rangee = ligne.data();
        jpeg_write_scanlines(&compression, &rangee, 1);
    }
    jpeg_finish_compress(&compression);
    jpeg_destroy_compress(&compression);
    QByteArray octets(reinterpret_cast<const char*>(sortie), static_cast<qsizetype>(taille_sortie));
    std::free(sortie);
    if (annoncee.isValid()) {
        // The frame header: marker, length, precision, then height and width.
        for (qsizetype i = 2; i + 9 < octets.size(); ++i) {
            const auto marqueur = static_cast<uchar>(octets[i + 1]);
            if (static_cast<uchar>(octets[i]) == 0xFF && marqueur >= 0xC0 && marqueur <= 0xCB && marqueur != 0xC4 &&
                marqueur != 0xC8) {
                qToBigEndian(static_cast<quint16>(annoncee.height()), octets.data() + i + 5);
                qToBigEndian(static_cast<quint16>(annoncee.width()), octets.data() + i + 7);
                break;
            }
        }
    }
    return octets;
}

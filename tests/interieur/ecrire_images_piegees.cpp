// Writes every kind of crafted picture these tests make, and small true
// pictures of the kinds libjpeg decodes that Qt's writer does not make,
// into the folder it is given: the fuzz targets' entry points replay them
// there, as their seeds, through the game's readers.
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "encodeur_jpeg.h"
#include "fabrique_ico.h"
#include "images_piegees.h"

// Exits with 2 when the folder argument is missing or the folder cannot be made, 1 at the first
// file that fails, and 0 once all are written.
int main(int argc, char** argv) {
    // Comes before the argc test because Qt removes the options it knows: with "-platform
    // offscreen folder", argc drops from 4 to 2.
    QGuiApplication application(argc, argv);
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    // Kept in a variable, like textes below, so that the bare PNG and the ICO files around it hold
    // the same bytes.
    const QByteArray png_texte = png_bloc_annoncant("tEXt");
    const QByteArray textes = png_textes_gonfles(png_carre(16, Qt::red), 16, 7 * 1024 * 1024);
    // Each name must be unique, since a repeated one would overwrite the earlier file. In
    // png_gonfle, 16 rows of 1 + 16 * 4 bytes need 1040 bytes, against the 8388608 that the data
    // inflates to.
    const QList<std::pair<const char*, QByteArray>> fichiers{
        {"jpeg_balayage_repete", jpeg_balayage_repete({64, 48}, 200)},
        {"jpeg_balayages_caches", jpeg_balayages_caches({64, 48}, 200)},
        {"jpeg_annoncant_20000", jpeg_annoncant({20000, 20000})},
        {"jpeg_progressif_annoncant_5792", jpeg_annoncant({5792, 5792}, true)},
        {"jpeg_cmyk_par_composante_5792",
         jpeg_libjpeg({16, 16}, {CouleursJpeg::cmyk, false, false, true}, {5792, 5792})},
        {"jpeg_ycbcr_par_composante_5792",
         jpeg_libjpeg({16, 16}, {CouleursJpeg::ycbcr, false, false, true}, {5792, 5792})},
        {"jpeg_arithmetique_progressif", jpeg_libjpeg({16, 16}, {CouleursJpeg::ycbcr, true, true, false})},
        {"jpeg_cmyk", jpeg_libjpeg({16, 16}, {CouleursJpeg::cmyk})},
        {"png_texte_annoncant", png_texte},
        {"png_ztxt_annoncant", png_bloc_annoncant("zTXt")},
        {"png_itxt_annoncant", png_bloc_annoncant("iTXt")},
        {"png_splt_annoncant", png_bloc_annoncant("sPLT")},
        {"png_exif_annoncant", png_bloc_annoncant("eXIf")},
        {"png_textes_gonfles", textes},
        {"png_gonfle", png_gonfle(16, 8 * 1024 * 1024)},
        {"png_5790", png_gris(5790)},
        {"gif_5790", gif_annoncant(5790)},
        {"ico_png_texte_annoncant", fabriquer_ico({png_texte}, {{16, 0}})},
        {"ico_64_png_texte_annoncant", ico_de_copies(png_texte, 64, 16)},
        {"ico_png_textes_gonfles", fabriquer_ico({textes}, {{16, 0}})},
        {"ico_png_gonfle", fabriquer_ico({png_gonfle(16, 8 * 1024 * 1024)}, QList<EntreeFabriquee>(64, {16, 0}))},
        {"ico_gif", fabriquer_ico({gif_annoncant(16)}, {{16, 0}})},
    };
    for (const auto& [nom, octets] : fichiers) {
        QFile fichier(dossier.filePath(QString::fromLatin1(nom)));
        // WriteOnly empties an existing file, so a second run into the same folder replaces the
        // old seeds. A short write counts as a failure, and files already written stay.
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size()) {
            return 1;
        }
    }
    return 0;
}

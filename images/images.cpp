#include "images/images.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QLoggingCategory>
#include <QSet>
#include <cmath>

#include "images/lecture_ico.h"
#include "images/marqueurs_jpeg.h"

namespace {

// A player may silence these with QT_LOGGING_RULES="zelk.images.warning=false".
Q_LOGGING_CATEGORY(journal_images, "zelk.images", QtWarningMsg)

// Pictures whose failure has been said: said once, and again only once the
// file has been read in between. By absolute path: the same name in another
// working folder is another file.
QSet<QString>& deja_signalees() {
    static QSet<QString> chemins;
    return chemins;
}

void signaler_illisible(const QString& chemin, const QString& raison) {
    const QString absolu = QDir::current().absoluteFilePath(chemin);
    if (!deja_signalees().contains(absolu)) {
        deja_signalees().insert(absolu);
        qCWarning(journal_images, "Image %s illisible : %s", qPrintable(chemin), qPrintable(raison));
    }
}

void marquer_lue(const QString& chemin) { deja_signalees().remove(QDir::current().absoluteFilePath(chemin)); }

void constater(const QString& chemin, bool lue, const QString& raison) {
    if (lue) {
        marquer_lue(chemin);
    } else {
        signaler_illisible(chemin, raison);
    }
}

// From 50 up, Qt decodes JPEG exactly; below, with the fast integer
// transform, tens of levels off on sharp edges.
constexpr int qualite_exacte = 100;
constexpr int qualite_rapide = 49;
// Title and task bars show an icon at 64 px at most, times the screen's scale.
constexpr int cote_icone_affichee = 64;

// The decoders' own bounds, for every picture the process reads. Qt's
// allocation limit bounds the picture a reader makes: the largest the game
// asks for is a background's 800 x 600 px part, 1.8 MiB at 4 bytes a pixel;
// 16 MiB leaves room for nine such and stops a header's claim, in any
// format, before it costs more than that. libjpeg's max_memory_to_use bounds
// the whole-picture buffers of a JPEG frame decoded scan by scan, which Qt's
// reader allocates out of that limit's sight and gives no way to set:
// libjpeg takes it from JPEGMEM, in thousands of bytes with M for millions,
// each time it makes a decoder. 48 MB holds the 40 MiB of
// echantillons_tamponnes_max and the rest of a decoder; a frame that needs
// more fails to decode instead of taking the memory. Set before main, while
// the process has a single thread; the game starts no other program.
constexpr int allocation_qt_max_mio = 16;
constexpr char memoire_libjpeg_max[] = "48M";
[[maybe_unused]] const bool decodeurs_bornes = [] {
    qputenv("JPEGMEM", memoire_libjpeg_max);
    QImageReader::setAllocationLimit(allocation_qt_max_mio);
    return true;
}();

// A background of img/ is a few hundred kilobytes, a 4K photograph at its
// best quality under 10 MiB; a larger file is no picture of the game's. The
// file is walked whole before it is decoded: 64 MiB is walked in a fraction
// of a second, where a file of a few KiB on disk, its length a hole of
// 4 GiB, took seconds.
constexpr qint64 taille_fichier_max = 64 * 1024 * 1024;

// The file at `chemin`, open, unless it is larger than any picture.
FichierOuvert ouvrir_image(const QString& chemin) {
    FichierOuvert ouvert = ouvrir_fichier_ordinaire(chemin);
    if (ouvert.fichier != nullptr && ouvert.empreinte.taille > taille_fichier_max) {
        ouvert.fichier.reset();
        ouvert.raison = QStringLiteral("%1 octets, trop grand pour une image").arg(ouvert.empreinte.taille);
    }
    return ouvert;
}

// The part of a picture that a window of size `visible` shows, centred as
// the background's label centres it: the picture's own rectangle when it
// fits.
QRect partie_visible(QSize image, QSize visible) {
    const QSize partie = image.boundedTo(visible);
    return {QPoint((image.width() - partie.width()) / 2, (image.height() - partie.height()) / 2), partie};
}

// Whether a background is larger than the decoder is let go through. A
// clipped read allocates only the clip, and the reader then lets through a
// header of any size, whose rows above the clip are decoded all the same.
// 64 Mi px, twice what Debian 12's Qt takes whole by default (128 MiB at 4
// bytes a pixel): no background shown before is refused, and a header's
// claim up to there costs the window's part and a fraction of a second
// (8000 px a side: 0.1 s).
constexpr qint64 pixels_max = 64 * 1024 * 1024;
bool trop_grande(QSize image) { return qint64{image.width()} * image.height() > pixels_max; }

// The JPEG picture, or only its part within `visible` when that is valid:
// the memory a baseline background takes is bounded by the window, whatever
// its header claims; one buffered whole by the bound on its samples. A file
// that is no JPEG is refused whatever it holds: read as what its content
// says, a few bytes of PNG or GIF decode to any size.
QPixmap decoder(QIODevice& fichier, int qualite, QSize visible, QString& raison) {
    const MarqueursJpeg marqueurs = lire_marqueurs_jpeg(fichier);
    if (trop_de_balayages(marqueurs)) {
        raison = QStringLiteral("plus de %1 balayages JPEG").arg(balayages_jpeg_max);
        return {};
    }
    if (tampons_trop_grands(marqueurs)) {
        raison =
            QStringLiteral("JPEG %1 de %2 echantillons, trop grand")
                .arg(marqueurs.progressif ? QStringLiteral("progressif") : QStringLiteral("en plusieurs balayages"))
                .arg(marqueurs.echantillons);
        return {};
    }
    fichier.seek(0);
    QImageReader lecteur(&fichier, "jpeg");
    lecteur.setAutoDetectImageFormat(false);
    lecteur.setQuality(qualite);
    const QSize taille = lecteur.size();
    if (visible.isValid() && taille.isValid() && !QRect(QPoint(), visible).contains(QRect(QPoint(), taille))) {
        if (trop_grande(taille)) {
            raison = QStringLiteral("%1 x %2 px, trop grande").arg(taille.width()).arg(taille.height());
            return {};
        }
        lecteur.setClipRect(partie_visible(taille, visible));
    }
    QImage image = lecteur.read();
    if (image.isNull()) {
        raison = lecteur.errorString();
        return {};
    }
    return QPixmap::fromImage(std::move(image));
}

// Decodes `chemin` into `lue` unless `lue` already holds that very file,
// read with the same settings.
template <class Lue, class Decodeur>
void relire(Lue& lue, const QString& chemin, bool memes_reglages, Decodeur decodeur) {
    const FichierOuvert ouvert = ouvrir_image(chemin);
    if (ouvert.fichier == nullptr) {
        lue = {};
        signaler_illisible(chemin, ouvert.raison);
        return;
    }
    if (memes_reglages && lue.empreinte == ouvert.empreinte) {
        if (!lue.image.isNull()) {
            marquer_lue(chemin);
        }
        return;
    }
    lue = {};
    QString raison;
    lue.image = decodeur(*ouvert.fichier, raison);
    lue.empreinte = ouvert.empreinte;
    constater(chemin, !lue.image.isNull(), raison);
}

}  // namespace

QPixmap lire_image(const QString& chemin, const QByteArray& ecrit) {
    const FichierOuvert ouvert = ouvrir_image(chemin);
    QString raison = ouvert.raison;
    QPixmap image;
    if (ouvert.fichier != nullptr) {
        // One byte more than was written: a longer file shows as one.
        QByteArray lu = ouvert.fichier->read(ecrit.size() + 1);
        if (lu == ecrit) {
            QBuffer tampon(&lu);
            tampon.open(QIODevice::ReadOnly);
            image = decoder(tampon, qualite_exacte, {}, raison);
        } else {
            raison = QStringLiteral("pas le fichier ecrit");
        }
    }
    constater(chemin, !image.isNull(), raison);
    return image;
}

void relire_fond(FondLu& fond, const QString& chemin, QSize visible) {
    relire(fond, chemin, true, [visible](QIODevice& fichier, QString& raison) {
        return decoder(fichier, qualite_rapide, visible, raison);
    });
}

void relire_icone(IconeLue& icone, const QString& chemin, qreal echelle) {
    const int cote_max = static_cast<int>(std::ceil(cote_icone_affichee * echelle));
    relire(icone, chemin, icone.cote_max == cote_max, [&](QIODevice& fichier, QString& raison) {
        const LectureIco lecture = lire_ico(fichier, cote_max);
        for (const QString& depassement : lecture.depassements) {
            qCWarning(journal_images, "Image %s : %s", qPrintable(chemin), qPrintable(depassement));
        }
        QIcon image;
        for (const QImage& entree : lecture.images) {
            image.addPixmap(QPixmap::fromImage(entree));
        }
        raison = lecture.erreur;
        return image;
    });
    icone.cote_max = cote_max;
}

#include "ui/images/images.h"

#include <QDir>
#include <QImageReader>
#include <QLoggingCategory>
#include <QSet>
#include <cmath>

#include "ui/images/lecture_ico.h"
#include "ui/images/marqueurs_jpeg.h"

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

// The part of a picture that a window of size `visible` shows, centred as
// the background's label centres it: the picture's own rectangle when it
// fits.
QRect partie_visible(QSize image, QSize visible) {
    const QSize partie = image.boundedTo(visible);
    return {QPoint((image.width() - partie.width()) / 2, (image.height() - partie.height()) / 2), partie};
}

// Whether the reader would refuse to decode the whole picture, at 4 bytes
// a pixel. A clipped read allocates only the clip, and the reader then lets
// through a header of any size, whose rows above the clip are decoded all
// the same: the game keeps refusing what it refused before clipping.
bool trop_grande(QSize image) {
    const qint64 limite = qint64{QImageReader::allocationLimit()} * 1024 * 1024;
    return limite > 0 && qint64{image.width()} * image.height() * 4 > limite;
}

// The picture, or only its part within `visible` when that is valid: the
// memory a baseline background takes is bounded by the window, whatever its
// header claims; a progressive one's by its own bound on samples.
QPixmap decoder(QIODevice& fichier, int qualite, QSize visible, QString& raison) {
    const MarqueursJpeg marqueurs = lire_marqueurs_jpeg(fichier);
    if (trop_de_balayages(marqueurs)) {
        raison = QStringLiteral("plus de %1 balayages JPEG").arg(balayages_jpeg_max);
        return {};
    }
    if (progressif_trop_grand(marqueurs)) {
        raison = QStringLiteral("JPEG progressif de %1 echantillons, trop grand").arg(marqueurs.echantillons);
        return {};
    }
    fichier.seek(0);
    QImageReader lecteur(&fichier);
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
    const FichierOuvert ouvert = ouvrir_fichier_ordinaire(chemin);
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

QPixmap lire_image(const QString& chemin) {
    const FichierOuvert ouvert = ouvrir_fichier_ordinaire(chemin);
    QString raison = ouvert.raison;
    QPixmap image = ouvert.fichier != nullptr ? decoder(*ouvert.fichier, qualite_exacte, {}, raison) : QPixmap();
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

#include "images/lecture_ico.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <optional>

#include "images/gonflement_png.h"

namespace {

constexpr int taille_entete = 6;   // reserved, type, number of entries
constexpr int taille_entree = 16;  // one entry of the directory that follows
// From where an entry's picture starts: a PNG's width and height end there,
// a bitmap's come before.
constexpr qint64 taille_debut_image = 24;
const QByteArray signature_png = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
// The chunk a PNG's size is read from, right after the signature: its
// length, 13, and its type.
const QByteArray ihdr_premier = QByteArrayLiteral("\0\0\0\x0dIHDR");
// The header a bitmap entry starts with, BITMAPINFOHEADER: its own size.
constexpr quint32 taille_entete_bitmap = 40;

struct Entree {
    int numero;
    qint64 largeur;
    qint64 hauteur;
    qint64 debut;  // where its picture starts
    bool png;
    qint64 cote() const { return std::max(largeur, hauteur); }
    QSize taille() const { return {static_cast<int>(largeur), static_cast<int>(hauteur)}; }
};

int nombre_d_entrees(const QByteArray& entete) {
    if (entete.size() != taille_entete) {
        return 0;
    }
    const auto* octets = reinterpret_cast<const uchar*>(entete.constData());
    const quint16 reserve = qFromLittleEndian<quint16>(octets);
    const quint16 type = qFromLittleEndian<quint16>(octets + 2);
    return reserve == 0 && type == 1 ? qFromLittleEndian<quint16>(octets + 4) : 0;  // 2 is a cursor
}

// The size the entry's picture decodes to: a PNG's own, from its IHDR, or a
// bitmap's from the directory, whose 0 stands for the bitmap header's value
// (Qt's reader takes it so). Nothing when its start cannot be read, for a
// PNG whose first chunk is not a 13-byte IHDR: the decoder takes another
// chunk there, and then neither the size nor the inflation checked here
// would be the picture's; nor for an entry that is neither a PNG nor a
// bitmap.
std::optional<Entree> lire_entree(QIODevice& fichier, int numero, const uchar* repertoire) {
    const qint64 position = qFromLittleEndian<quint32>(repertoire + 12);
    if (!fichier.seek(position)) {
        return {};
    }
    const QByteArray debut = fichier.read(taille_debut_image);
    if (debut.size() != taille_debut_image) {
        return {};
    }
    const auto* octets = reinterpret_cast<const uchar*>(debut.constData());
    if (debut.startsWith(signature_png)) {
        if (debut.mid(signature_png.size(), 8) != ihdr_premier) {
            return {};
        }
        return Entree{numero, qFromBigEndian<quint32>(octets + 16), qFromBigEndian<quint32>(octets + 20), position,
                      true};
    }
    if (qFromLittleEndian<quint32>(octets) != taille_entete_bitmap) {
        return {};
    }
    const qint64 largeur = repertoire[0] != 0 ? repertoire[0] : qFromLittleEndian<qint32>(octets + 4);
    const qint64 hauteur = repertoire[1] != 0 ? repertoire[1] : qFromLittleEndian<qint32>(octets + 8) / 2;
    return Entree{numero, largeur, hauteur, position, false};
}

// The entries of each size in the order the icon tries them: the last
// first, as a QIcon given several pictures of one size keeps the last, and
// then the earlier ones, each standing in for those after it that do not
// decode. Sizes in the order of their last entries.
QList<QList<Entree>> par_taille(const QList<Entree>& entrees) {
    QList<QList<Entree>> tailles;
    for (auto entree = entrees.crbegin(); entree != entrees.crend(); ++entree) {
        const auto meme_taille = std::find_if(tailles.begin(), tailles.end(), [&](const QList<Entree>& taille) {
            return taille.constFirst().taille() == entree->taille();
        });
        if (meme_taille == tailles.end()) {
            tailles.prepend({*entree});
        } else {
            meme_taille->append(*entree);
        }
    }
    return tailles;
}

// A PNG entry, from its rebuilt bytes, read as PNG only.
QImage decoder_png(QByteArray octets, QString& erreur) {
    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "png");
    lecteur.setAutoDetectImageFormat(false);
    QImage image = lecteur.read();
    erreur = lecteur.errorString();
    return image;
}

// A bitmap entry, by the icon reader, which reads it from its header.
QImage decoder_bitmap(QIODevice& fichier, int numero, QString& erreur) {
    fichier.seek(0);
    QImageReader lecteur(&fichier, "ico");
    lecteur.setAutoDetectImageFormat(false);
    QImage image;
    if (lecteur.jumpToImage(numero)) {
        image = lecteur.read();
    }
    erreur = lecteur.errorString();
    return image;
}

}  // namespace

LectureIco lire_ico(QIODevice& fichier, int cote_max) {
    LectureIco lecture;
    fichier.seek(0);
    const int nombre = nombre_d_entrees(fichier.read(taille_entete));
    if (nombre > entrees_ico_max) {
        lecture.depassements
            << QStringLiteral("%1 entrees, seules les %2 premieres sont lues").arg(nombre).arg(entrees_ico_max);
    }
    const QByteArray repertoire = fichier.read(qint64{taille_entree} * std::min(nombre, entrees_ico_max));
    QList<Entree> entrees;
    int trop_grandes = 0;
    for (int i = 0; (i + 1) * taille_entree <= repertoire.size(); ++i) {
        const auto entree =
            lire_entree(fichier, i, reinterpret_cast<const uchar*>(repertoire.constData()) + i * taille_entree);
        if (entree && entree->cote() > cote_ico_max) {
            ++trop_grandes;
        } else if (entree) {
            entrees << *entree;
        }
    }
    if (trop_grandes > 0) {
        lecture.depassements
            << QStringLiteral("%1 entree(s) de plus de %2 px ignoree(s)").arg(trop_grandes).arg(cote_ico_max);
    }

    QList<Entree> retenues;
    std::copy_if(entrees.cbegin(), entrees.cend(), std::back_inserter(retenues),
                 [cote_max](const Entree& entree) { return entree.cote() <= cote_max; });
    if (retenues.isEmpty()) {
        retenues = entrees;
    }
    // Entries pointing at one picture all have its size: each picture is
    // checked and decoded once at most, whichever entries share it.
    QSet<qint64> essayees;
    int gonflees = 0;
    bool decodee_en_vain = false;
    QString erreur;
    for (const QList<Entree>& taille : par_taille(retenues)) {
        for (const Entree& entree : taille) {
            if (essayees.contains(entree.debut)) {
                continue;
            }
            essayees.insert(entree.debut);
            QImage image;
            if (entree.png) {
                PngBorne png = lire_png_borne(fichier, entree.debut);
                if (png.trop_gonfle) {
                    ++gonflees;
                    continue;
                }
                image = decoder_png(png.octets, erreur);
            } else {
                image = decoder_bitmap(fichier, entree.numero, erreur);
            }
            if (!image.isNull()) {
                lecture.images << std::move(image);
                break;
            }
            decodee_en_vain = true;
        }
    }
    if (gonflees > 0) {
        lecture.depassements
            << QStringLiteral("%1 entree(s) PNG gonflant au-dela de leur taille ignoree(s)").arg(gonflees);
    }
    if (lecture.images.isEmpty()) {
        lecture.erreur = decodee_en_vain ? erreur : QStringLiteral("aucune image lisible");
    }
    return lecture;
}

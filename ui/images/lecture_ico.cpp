#include "ui/images/lecture_ico.h"

#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <optional>

#include "ui/images/gonflement_png.h"

namespace {

constexpr int taille_entete = 6;   // reserved, type, number of entries
constexpr int taille_entree = 16;  // one entry of the directory that follows
// From where an entry's picture starts: a PNG's width and height end there,
// a bitmap's come before.
constexpr qint64 taille_debut_image = 24;
const QByteArray signature_png = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

struct Entree {
    int numero;
    qint64 largeur;
    qint64 hauteur;
    std::optional<qint64> debut_png;  // where its picture starts, when a PNG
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
    return reserve == 0 && (type == 1 || type == 2) ? qFromLittleEndian<quint16>(octets + 4) : 0;
}

// The size the entry's picture decodes to: a PNG's own, or a bitmap's from
// the directory, whose 0 stands for the bitmap header's value (Qt's reader
// takes it so). Nothing when its start cannot be read.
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
        return Entree{numero, qFromBigEndian<quint32>(octets + 16), qFromBigEndian<quint32>(octets + 20), position};
    }
    const qint64 largeur = repertoire[0] != 0 ? repertoire[0] : qFromLittleEndian<qint32>(octets + 4);
    const qint64 hauteur = repertoire[1] != 0 ? repertoire[1] : qFromLittleEndian<qint32>(octets + 8) / 2;
    return Entree{numero, largeur, hauteur, {}};
}

// The entries the icon shows: of each size, the last, as a QIcon given
// several pictures of one size keeps only the last. Entries pointing at one
// PNG all have its size: it is decoded once at most.
QList<Entree> une_par_taille(const QList<Entree>& entrees) {
    QList<Entree> gardees;
    for (auto entree = entrees.crbegin(); entree != entrees.crend(); ++entree) {
        const bool taille_prise = std::any_of(gardees.cbegin(), gardees.cend(), [&](const Entree& gardee) {
            return gardee.taille() == entree->taille();
        });
        if (!taille_prise) {
            gardees.prepend(*entree);
        }
    }
    return gardees;
}

}  // namespace

LectureIco lire_ico(QIODevice& fichier, int cote_max) {
    LectureIco lecture;
    fichier.seek(0);
    const int nombre = nombre_d_entrees(fichier.read(taille_entete));
    if (nombre > entrees_ico_max) {
        lecture.depassements << QStringLiteral("%1 entrees, seules les %2 premieres sont lues")
                                    .arg(nombre)
                                    .arg(entrees_ico_max);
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
        lecture.depassements << QStringLiteral("%1 entree(s) de plus de %2 px ignoree(s)")
                                    .arg(trop_grandes)
                                    .arg(cote_ico_max);
    }

    QList<Entree> retenues;
    std::copy_if(entrees.cbegin(), entrees.cend(), std::back_inserter(retenues),
                 [cote_max](const Entree& entree) { return entree.cote() <= cote_max; });
    if (retenues.isEmpty()) {
        retenues = entrees;
    }
    retenues = une_par_taille(retenues);
    const auto gonflees = std::remove_if(retenues.begin(), retenues.end(), [&fichier](const Entree& entree) {
        return entree.debut_png && png_trop_gonfle(fichier, *entree.debut_png);
    });
    const auto nombre_gonflees = std::distance(gonflees, retenues.end());
    retenues.erase(gonflees, retenues.end());
    if (nombre_gonflees > 0) {
        lecture.depassements << QStringLiteral("%1 entree(s) PNG gonflant au-dela de leur taille ignoree(s)")
                                    .arg(nombre_gonflees);
    }
    fichier.seek(0);
    QImageReader lecteur(&fichier, "ico");
    for (const Entree& entree : retenues) {
        if (lecteur.jumpToImage(entree.numero)) {
            QImage image = lecteur.read();
            if (!image.isNull()) {
                lecture.images << std::move(image);
            }
        }
    }
    if (lecture.images.isEmpty()) {
        lecture.erreur = retenues.isEmpty() ? QStringLiteral("aucune image lisible") : lecteur.errorString();
    }
    return lecture;
}

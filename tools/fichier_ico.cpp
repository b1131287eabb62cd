#include "fichier_ico.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QSaveFile>

namespace {

constexpr int taille_entete = 6;
constexpr int taille_entree_repertoire = 16;

QByteArray en_png(const QImage& image) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// A directory entry stores a side in one byte, where 0 stands for 256.
quint8 cote_repertoire(int cote) { return static_cast<quint8>(cote >= 256 ? 0 : cote); }

}  // namespace

bool ecrire_ico(const QString& chemin, const QList<QImage>& images, QString& erreur) {
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        pngs.append(en_png(image));
    }

    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        erreur = fichier.errorString();
        return false;
    }
    QDataStream flux(&fichier);
    flux.setByteOrder(QDataStream::LittleEndian);

    // Header: reserved, type 1 (icon), number of images.
    flux << quint16{0} << quint16{1} << static_cast<quint16>(images.size());

    quint32 position = taille_entete + taille_entree_repertoire * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        flux << cote_repertoire(image.width()) << cote_repertoire(image.height()) << quint8{0}
             << quint8{0}                  // no palette, reserved
             << quint16{1} << quint16{32}  // colour planes, bits per pixel
             << static_cast<quint32>(pngs[i].size()) << position;
        position += pngs[i].size();
    }
    for (const QByteArray& png : pngs) {
        flux.writeRawData(png.constData(), static_cast<int>(png.size()));
    }

    if (flux.status() != QDataStream::Ok || !fichier.commit()) {
        erreur = fichier.errorString();
        return false;
    }
    return true;
}

#include "ui/images.h"

#include <QImageReader>
#include <QtGlobal>

namespace {

void signaler_illisible(const QString& chemin, const QString& raison) {
    qWarning("Image %s illisible : %s", qPrintable(chemin), qPrintable(raison));
}

}  // namespace

QPixmap lire_image(const QString& chemin) {
    QImageReader lecteur(chemin);
    // Below 50, Qt decodes JPEG with the fast integer transform: every game
    // screen reads its background again, and the difference does not show.
    lecteur.setQuality(49);
    QImage image = lecteur.read();
    if (image.isNull()) {
        signaler_illisible(chemin, lecteur.errorString());
        return {};
    }
    return QPixmap::fromImage(std::move(image));
}

QIcon lire_icone(const QString& chemin) {
    // Title bars and task bars use 64 px at most: the larger entries would
    // only be decoded and sent to the display at start-up for nothing.
    constexpr int cote_max = 64;
    QImageReader lecteur(chemin);
    QIcon icone;
    for (int i = 0; lecteur.jumpToImage(i); ++i) {
        if (lecteur.size().width() <= cote_max) {
            const QImage image = lecteur.read();
            if (!image.isNull()) {
                icone.addPixmap(QPixmap::fromImage(image));
            }
        }
    }
    if (icone.isNull()) {
        signaler_illisible(chemin, lecteur.errorString());
    }
    return icone;
}

#include "ui/images.h"

#include <QImageReader>
#include <QtGlobal>
#include <limits>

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
    // Title bars and task bars use 64 px at most: larger entries would only
    // be decoded and sent to the display at start-up for nothing. A file
    // holding large entries only still gives its icon.
    QImageReader lecteur(chemin);
    for (const int cote_max : {64, std::numeric_limits<int>::max()}) {
        QIcon icone;
        for (int i = 0; lecteur.jumpToImage(i); ++i) {
            if (lecteur.size().width() <= cote_max) {
                const QImage image = lecteur.read();
                if (!image.isNull()) {
                    icone.addPixmap(QPixmap::fromImage(image));
                }
            }
        }
        if (!icone.isNull()) {
            return icone;
        }
    }
    signaler_illisible(chemin, lecteur.errorString());
    return {};
}

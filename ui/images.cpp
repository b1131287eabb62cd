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
    QImage image = lecteur.read();
    if (image.isNull()) {
        signaler_illisible(chemin, lecteur.errorString());
        return {};
    }
    return QPixmap::fromImage(std::move(image));
}

QIcon lire_icone(const QString& chemin) {
    QIcon icone(chemin);
    if (icone.availableSizes().isEmpty()) {
        signaler_illisible(chemin, QStringLiteral("aucune image lisible"));
        return {};
    }
    return icone;
}

// Writes the PNG icons of the hicolor theme from the game's logo:
//   generer-icones <logo.ico> <hicolor folder> <icon name> <side>...
// giving <hicolor folder>/<side>x<side>/apps/<icon name>.png for each side.
// A side the logo holds is copied as it is; any other is scaled down from
// the logo's largest image.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>

namespace {

QList<QImage> lire_images(const QString& chemin, QString& erreur) {
    QImageReader lecteur(chemin);
    QList<QImage> images;
    do {
        QImage image = lecteur.read();
        if (image.isNull()) {
            erreur = lecteur.errorString();
            return {};
        }
        images.append(std::move(image));
    } while (lecteur.jumpToNextImage());
    return images;
}

QImage icone_de_cote(const QList<QImage>& images, int cote) {
    const auto meme_cote = std::find_if(images.begin(), images.end(),
                                        [cote](const QImage& image) { return image.size() == QSize(cote, cote); });
    if (meme_cote != images.end()) {
        return *meme_cote;
    }
    const auto plus_grande = std::max_element(images.begin(), images.end(),
                                              [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    return plus_grande->scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int echouer(const QString& message) {
    std::fprintf(stderr, "generer-icones : %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 4) {
        return echouer(QStringLiteral("usage : generer-icones <logo.ico> <dossier hicolor> <nom> <cote>..."));
    }
    QString erreur;
    const QList<QImage> images = lire_images(arguments[0], erreur);
    if (images.isEmpty()) {
        return echouer(QStringLiteral("%1 illisible : %2").arg(arguments[0], erreur));
    }
    const QDir hicolor(arguments[1]);
    const QString& nom = arguments[2];
    for (const QString& texte_cote : arguments.mid(3)) {
        const int cote = texte_cote.toInt();
        if (cote <= 0) {
            return echouer(QStringLiteral("cote invalide : %1").arg(texte_cote));
        }
        const QString dossier = QStringLiteral("%1x%1/apps").arg(cote);
        const QString chemin = hicolor.filePath(dossier + QLatin1Char('/') + nom + QStringLiteral(".png"));
        if (!hicolor.mkpath(dossier) || !icone_de_cote(images, cote).save(chemin, "PNG")) {
            return echouer(QStringLiteral("%1 non enregistree").arg(chemin));
        }
    }
    return 0;
}

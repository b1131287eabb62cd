#include "fuzz/essai_image.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

void preparer_essais_images() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A refused picture is the expected answer to most inputs.
    qputenv("QT_LOGGING_RULES", "zelk.images.warning=false;qt.gui.imageio*.warning=false");
    static int argc = 1;
    static char nom[] = "essai_image";
    static char* argv[] = {nom, nullptr};
    static QGuiApplication application(argc, argv);
}

EssaiEnMemoire::EssaiEnMemoire(const std::uint8_t* donnees, std::size_t taille)
    : octets_(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille)), tampon_(&octets_) {
    tampon_.open(QIODevice::ReadOnly);
}

QString ecrire_essai(const QString& nom, const std::uint8_t* donnees, std::size_t taille) {
    static QTemporaryDir dossier;
    QDir(dossier.path()).mkpath(QStringLiteral("img"));
    const QString chemin = dossier.filePath(QStringLiteral("img/") + nom);
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        fichier.write(reinterpret_cast<const char*>(donnees), static_cast<qint64>(taille)) !=
            static_cast<qint64>(taille)) {
        __builtin_trap();  // the run's own folder takes no file: nothing is tested
    }
    return chemin;
}

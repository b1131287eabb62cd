#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A fresh working folder holding copies of the game's pictures, current for
// the fixture's life: the game reads and writes img/ there, not in the tree.
class DossierJeu {
public:
    explicit DossierJeu(const QStringList& images = {"bg.jpg", "bg2.jpg", "logo.ico"})
        : precedent_(QDir::currentPath()) {
        QDir(dossier_.path()).mkpath(QStringLiteral("img"));
        for (const QString& nom : images) {
            QFile::copy(QStringLiteral(ZELK_IMG_DIR "/") + nom, chemin(QStringLiteral("img/") + nom));
        }
        QDir::setCurrent(dossier_.path());
    }
    ~DossierJeu() { QDir::setCurrent(precedent_); }
    DossierJeu(const DossierJeu&) = delete;
    DossierJeu& operator=(const DossierJeu&) = delete;

    QString chemin(const QString& relatif) const { return dossier_.filePath(relatif); }

private:
    QTemporaryDir dossier_;
    QString precedent_;
};

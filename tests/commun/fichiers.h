#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstring>

// Files as the tests write them and look at what a program left on disk.

// Empty when the file cannot be read.
inline QByteArray contenu(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// One of the game's own pictures, as shipped.
inline QByteArray contenu_original(const QString& nom) { return contenu(QStringLiteral(ZELK_IMG_DIR "/") + nom); }

// Written in place: a file already there keeps its inode.
[[nodiscard]] inline bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// Every file under `racine` with its size and time: any write shows.
inline QStringList inventaire(const QString& racine) {
    QStringList fichiers;
    for (QDirIterator it(racine, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo fichier(it.next());
        fichiers.append(QStringLiteral("%1 %2 %3")
                            .arg(fichier.filePath())
                            .arg(fichier.size())
                            .arg(fichier.lastModified().toMSecsSinceEpoch()));
    }
    fichiers.sort();
    return fichiers;
}

// Every entry of a folder, links that lead nowhere and pipes included.
inline QStringList entrees(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The system's own words for an error number, as the game reports them.
inline QString raison_systeme(int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); }

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>

// What the game asks of the operating system beyond Qt, in one place: a
// port to another system writes this header's functions anew, in a file of
// its own beside systeme_posix.cpp. Each says what Qt alone would not do.

// What tells one version of a file from another without reading it: the
// same device, inode, size and modification time (to the nanosecond) mean
// the same contents; a file replaced by another has another inode.
struct Empreinte {
    quint64 appareil = 0;
    quint64 inode = 0;
    qint64 taille = 0;
    qint64 modification_ns = 0;

    friend bool operator==(const Empreinte&, const Empreinte&) = default;
};

// A file open for reading, or the reason it cannot be read.
struct FichierOuvert {
    std::unique_ptr<QFile> fichier;  // null when it cannot be read
    Empreinte empreinte;             // of the file that `fichier` reads
    QString raison;                  // the system's own words, when `fichier` is null
};

// Opens a regular file only. A FIFO, a device or a folder under the name
// gives its reason at once: opening one never waits for a writer, which
// QFile::open would.
FichierOuvert ouvrir_fichier_ordinaire(const QString& chemin);

// Puts `contenu` at `chemin`, a path in the system's own bytes, relative to
// the working folder or not. A new file is written beside it, flushed to the
// disk and only then renamed over the name: until that moment the previous
// file stays whole, and a link at `chemin` is replaced, never written
// through. In a folder that takes no new file, a regular file already there
// with no other name is overwritten in place instead, once the disk has room
// for all of it. QSaveFile's direct-write fallback also overwrites in place,
// but reserves no room first, so that a full disk leaves the file cut, and
// it writes through a link at `chemin`. A temporary file that an
// earlier write left beside `chemin` (the game killed mid-write) is removed
// first, unless another copy of the game is writing there now; a folder
// that another program holds locked is written without waiting, and
// without that clean-up. On failure,
// `raison` (if given) receives the system's reason.
bool remplacer_fichier(const QByteArray& chemin, const QByteArray& contenu, QString* raison);

// A write past the file-size limit (`ulimit -f`) fails with EFBIG, as on a
// full disk, which every writer of the game answers; left to its default,
// SIGXFSZ would end the game mid-write. Qt has nothing for signals.
void ignorer_depassement_de_taille();

// Gives the pages that the allocator keeps after large frees back to the
// system, where the C library allows it (glibc); elsewhere nothing.
void rendre_memoire_liberee();

// What answers on a local socket where a D-Bus daemon should listen.
enum class EtatBus {
    absent,  // nothing listens there
    muet,    // it accepts, and says nothing: a stopped daemon, or not one
    repond,
};

// Opens the socket `nom` (a path, or an abstract name when `abstrait`) and
// starts the handshake every D-Bus client starts with; waits `delai` at
// most for the first byte back. Qt's own connection waits without limit
// on a socket that accepts and stays silent.
EtatBus interroger_bus(const QByteArray& nom, bool abstrait, std::chrono::milliseconds delai);

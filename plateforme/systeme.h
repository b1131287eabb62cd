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

// Where a session bus listens: a local socket, by path or by abstract
// name, or a TCP port.
struct PointBus {
    enum class Genre { chemin, abstrait, tcp };
    Genre genre = Genre::chemin;
    QByteArray nom;      // the path, the abstract name, or the host
    QByteArray port;     // tcp only
    QByteArray famille;  // tcp only: "ipv4", "ipv6", or empty for either
};

// What came of a step of a conversation with whatever listens there.
enum class Echange {
    fait,
    ferme,          // refused, closed or failed: nothing (more) to hear there
    delai_depasse,  // the deadline came first
};

// A connection to a bus's address whose every wait, connecting included,
// ends at one deadline. Qt's sockets need the application, which the
// bus is checked before, and Qt's own connection to the bus waits without
// limit on one that accepts and then says nothing.
class PriseBus {
public:
    PriseBus(const PointBus& point, std::chrono::steady_clock::time_point fin);
    ~PriseBus();
    PriseBus(const PriseBus&) = delete;
    PriseBus& operator=(const PriseBus&) = delete;

    Echange connexion() const { return connexion_; }
    Echange envoyer(const QByteArray& octets);
    // Appends to `recus` what has come, once something has.
    Echange recevoir(QByteArray& recus);

private:
    int descripteur_ = -1;
    std::chrono::steady_clock::time_point fin_;
    Echange connexion_ = Echange::ferme;
};

// The user's number, as the system knows it (the bus's EXTERNAL
// authentication names the user by it).
quint64 identifiant_utilisateur();

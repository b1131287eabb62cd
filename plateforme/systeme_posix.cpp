#include "plateforme/systeme.h"

#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <netdb.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

QString raison_systeme(int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); }

FichierOuvert refus(int descripteur, QString raison) {
    ::close(descripteur);
    return {nullptr, {}, std::move(raison)};
}

// Everything written, whatever was longer cut off, then flushed to the disk,
// where a full disk may only show. 0 or the system's error; the descriptor
// is closed either way.
int ecrire_et_fermer(int descripteur, const QByteArray& contenu) {
    int erreur = 0;
    for (qsizetype ecrit = 0; ecrit < contenu.size() && erreur == 0;) {
        const ssize_t n =
            ::write(descripteur, contenu.constData() + ecrit, static_cast<size_t>(contenu.size() - ecrit));
        if (n >= 0) {
            ecrit += n;
        } else if (errno != EINTR) {
            erreur = errno;
        }
    }
    if (erreur == 0 && (::ftruncate(descripteur, contenu.size()) != 0 || ::fsync(descripteur) != 0)) {
        erreur = errno;
    }
    if (::close(descripteur) != 0 && erreur == 0) {
        erreur = errno;
    }
    return erreur;
}

// The temporary name beside `chemin`: its name, a dot, eight hex digits
// and ".tmp". Fixed in form so that a leftover of the game's own is told
// from a player's "recap.jpg.bak" or "recap.jpg.old".
constexpr int chiffres_temporaire = 8;
constexpr char fin_temporaire[] = ".tmp";

QByteArray nom_temporaire(const QByteArray& chemin) {
    const QByteArray chiffres = QByteArray::number(QRandomGenerator::global()->generate(), 16);
    return chemin + '.' + chiffres.rightJustified(chiffres_temporaire, '0') + fin_temporaire;
}

bool est_temporaire_de(const QByteArray& entree, const QByteArray& nom) {
    const qsizetype debut = nom.size() + 1;
    const QByteArray fin(fin_temporaire);
    if (entree.size() != debut + chiffres_temporaire + fin.size() || !entree.startsWith(nom + '.') ||
        !entree.endsWith(fin)) {
        return false;
    }
    const QByteArray chiffres = entree.mid(debut, chiffres_temporaire);
    return std::all_of(chiffres.begin(), chiffres.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A new file beside `chemin` under a name that no one holds: with O_EXCL,
// open neither reuses an existing file nor follows a link.
int creer_voisin(const QByteArray& chemin, QByteArray& nom) {
    for (int essai = 0; essai < 100; ++essai) {
        nom = nom_temporaire(chemin);
        const int descripteur = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descripteur >= 0 || errno != EEXIST) {
            return descripteur;
        }
    }
    return -1;
}

// The folder of `chemin` and the name in it.
struct Emplacement {
    QByteArray dossier;
    QByteArray nom;
};

Emplacement emplacement(const QByteArray& chemin) {
    const qsizetype barre = chemin.lastIndexOf('/');
    if (barre < 0) {
        return {".", chemin};
    }
    return {barre == 0 ? QByteArray("/") : chemin.left(barre), chemin.mid(barre + 1)};
}

// Removes the temporary files of `nom` that a writer killed mid-write left
// in the folder, and only those: regular files under the game's own
// temporary name. The caller holds the folder's lock alone, so no other
// copy of the game is writing one of them now. (QDir::entryList and
// QFile::remove would do the same on names Qt can decode; the lock they
// rest on has no Qt equivalent.)
void retirer_restes(int dossier, const QByteArray& nom) {
    const int liste = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* lecture = liste >= 0 ? ::fdopendir(liste) : nullptr;
    if (lecture == nullptr) {
        if (liste >= 0) {
            ::close(liste);
        }
        return;
    }
    QList<QByteArray> restes;
    while (const dirent* entree = ::readdir(lecture)) {
        if (est_temporaire_de(entree->d_name, nom)) {
            restes.append(entree->d_name);
        }
    }
    ::closedir(lecture);
    for (const QByteArray& reste : restes) {
        struct stat etat {};
        if (::fstatat(dossier, reste.constData(), &etat, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(etat.st_mode)) {
            ::unlinkat(dossier, reste.constData(), 0);  // a folder that takes no change keeps them
        }
    }
}

// The lock every copy of the game holds on the folder while a temporary file
// of its own is there, from before it is created until it is renamed or
// removed: shared, so that copies write side by side. Whoever gets it alone
// knows that a temporary file there is a dead writer's, and removes it.
// The kernel drops a killed copy's lock with it; QLockFile would leave a
// file of its own behind instead, and judge it stale by process id. Without
// a lock (a folder that cannot be opened or locked) nothing is removed. No
// clock is involved: a copy slow to write keeps its file however long.
// Nothing waits: any program may lock the folder alone for as long as it
// likes, and the window's thread writes; then the write goes on unlocked,
// removing nothing.
class VerrouDossier {
public:
    explicit VerrouDossier(const Emplacement& cible)
        : dossier_(::open(cible.dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (dossier_ < 0) {
            return;
        }
        if (::flock(dossier_, LOCK_EX | LOCK_NB) == 0) {
            retirer_restes(dossier_, cible.nom);
        }
        // From alone to shared, or beside other copies.
        ::flock(dossier_, LOCK_SH | LOCK_NB);
    }
    ~VerrouDossier() {
        if (dossier_ >= 0) {
            ::close(dossier_);
        }
    }
    VerrouDossier(const VerrouDossier&) = delete;
    VerrouDossier& operator=(const VerrouDossier&) = delete;

private:
    int dossier_;
};

// The file at `chemin` itself and its size, only if it is a regular file
// with no other name: a symbolic link is not followed, a pipe not waited
// on, and a hard link's other name, maybe outside the folder, is not
// written through. Open to reading too, which the C library's own
// posix_fallocate needs where the file system has no fallocate. -1
// otherwise.
int ouvrir_sur_place(const QByteArray& chemin, off_t& taille) {
    const int descripteur = ::open(chemin.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat etat {};
    if (descripteur >= 0 && (::fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_nlink != 1)) {
        ::close(descripteur);
        return -1;
    }
    taille = etat.st_size;
    return descripteur;
}

// The previous file, of `taille` bytes, is overwritten only once the disk
// holds room for the new one: a full disk, or a file-size limit, leaves it
// whole (QFile::resize would only make a sparse file, with no room held).
// 0 or the system's error; the descriptor is closed either way.
int ecrire_sur_place(int descripteur, off_t taille, const QByteArray& contenu) {
    const int erreur = contenu.isEmpty() ? 0 : ::posix_fallocate(descripteur, 0, contenu.size());
    if (erreur != 0) {
        // The C library's fallback writes zeros block by block, and may
        // have lengthened the file before the disk filled.
        [[maybe_unused]] const int retabli = ::ftruncate(descripteur, taille);
        ::close(descripteur);
        return erreur;
    }
    return ecrire_et_fermer(descripteur, contenu);
}

// 0 or the system's error.
int remplacer(const QByteArray& chemin, const QByteArray& contenu) {
    const VerrouDossier verrou(emplacement(chemin));
    QByteArray temporaire;
    const int descripteur = creer_voisin(chemin, temporaire);
    if (descripteur < 0) {
        const int erreur = errno;
        // A read-only folder may still hold a file open to writing.
        off_t taille = 0;
        const int sur_place = erreur == EACCES || erreur == EROFS ? ouvrir_sur_place(chemin, taille) : -1;
        return sur_place >= 0 ? ecrire_sur_place(sur_place, taille, contenu) : erreur;
    }
    int erreur = ecrire_et_fermer(descripteur, contenu);
    if (erreur == 0 && ::rename(temporaire.constData(), chemin.constData()) != 0) {
        erreur = errno;
    }
    if (erreur != 0) {
        ::unlink(temporaire.constData());
    }
    return erreur;
}

}  // namespace

FichierOuvert ouvrir_fichier_ordinaire(const QString& chemin) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int descripteur = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descripteur < 0) {
        return {nullptr, {}, raison_systeme(errno)};
    }
    struct stat etat {};
    if (::fstat(descripteur, &etat) != 0) {
        return refus(descripteur, raison_systeme(errno));
    }
    if (S_ISDIR(etat.st_mode)) {
        return refus(descripteur, raison_systeme(EISDIR));  // what read() would have said
    }
    if (!S_ISREG(etat.st_mode)) {
        return refus(descripteur, QStringLiteral("pas un fichier ordinaire"));
    }
    auto fichier = std::make_unique<QFile>();
    if (!fichier->open(descripteur, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return refus(descripteur, fichier->errorString());
    }
    const Empreinte empreinte{static_cast<quint64>(etat.st_dev), static_cast<quint64>(etat.st_ino),
                              static_cast<qint64>(etat.st_size),
                              qint64{etat.st_mtim.tv_sec} * 1'000'000'000 + etat.st_mtim.tv_nsec};
    return {std::move(fichier), empreinte, {}};
}

bool remplacer_fichier(const QByteArray& chemin, const QByteArray& contenu, QString* raison) {
    const int erreur = remplacer(chemin, contenu);
    if (erreur != 0 && raison != nullptr) {
        *raison = raison_systeme(erreur);
    }
    return erreur == 0;
}

void ignorer_depassement_de_taille() { std::signal(SIGXFSZ, SIG_IGN); }

void rendre_memoire_liberee() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

quint64 identifiant_utilisateur() { return ::getuid(); }

namespace {

// What is left until `fin`, in the milliseconds poll counts, rounded up so
// that the deadline itself is not missed by a fraction.
int reste_ms(std::chrono::steady_clock::time_point fin) {
    const auto reste = std::chrono::ceil<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<qint64>(reste.count(), 0, std::numeric_limits<int>::max()));
}

// Until `descripteur` is ready for `evenements`, or has failed, or `fin`.
Echange attendre(int descripteur, short evenements, std::chrono::steady_clock::time_point fin) {
    for (;;) {
        pollfd attente{descripteur, evenements, 0};
        const int prets = ::poll(&attente, 1, reste_ms(fin));
        if (prets > 0) {
            return Echange::fait;  // an error shows too, in the call that follows
        }
        if (prets == 0) {
            return Echange::delai_depasse;
        }
        if (errno != EINTR) {
            return Echange::ferme;
        }
    }
}

// A new non-blocking socket connected to `adresse` before `fin`, in
// `descripteur`, which is -1 on failure.
Echange connecter(int famille, const sockaddr* adresse, socklen_t longueur, std::chrono::steady_clock::time_point fin,
                  int& descripteur) {
    descripteur = ::socket(famille, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descripteur < 0) {
        return Echange::ferme;
    }
    Echange etat = Echange::fait;
    if (::connect(descripteur, adresse, longueur) != 0) {
        if (errno == EINPROGRESS || errno == EINTR) {
            etat = attendre(descripteur, POLLOUT, fin);
            int erreur = 0;
            socklen_t taille = sizeof erreur;
            if (etat == Echange::fait &&
                (::getsockopt(descripteur, SOL_SOCKET, SO_ERROR, &erreur, &taille) != 0 || erreur != 0)) {
                etat = Echange::ferme;
            }
        } else {
            // A full queue of connections to accept (EAGAIN, on a local
            // socket): Qt's connection would wait for as long as the
            // daemon accepts none.
            etat = errno == EAGAIN ? Echange::delai_depasse : Echange::ferme;
        }
    }
    if (etat != Echange::fait) {
        ::close(descripteur);
        descripteur = -1;
    }
    return etat;
}

Echange connecter_local(const PointBus& point, std::chrono::steady_clock::time_point fin, int& descripteur) {
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // An abstract name starts with a null byte.
    const qsizetype debut = point.genre == PointBus::Genre::abstrait ? 1 : 0;
    if (point.nom.isEmpty() || debut + point.nom.size() >= qsizetype{sizeof adresse.sun_path}) {
        return Echange::ferme;
    }
    std::memcpy(adresse.sun_path + debut, point.nom.constData(), static_cast<size_t>(point.nom.size()));
    const auto longueur = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + debut + point.nom.size());
    return connecter(AF_UNIX, reinterpret_cast<const sockaddr*>(&adresse), longueur, fin, descripteur);
}

// Each of the host's addresses in turn, as the bus's own library tries
// them, until one accepts. The host is looked up by the system's resolver,
// at once for an address or a name of the hosts file.
Echange connecter_tcp(const PointBus& point, std::chrono::steady_clock::time_point fin, int& descripteur) {
    addrinfo criteres{};
    criteres.ai_family = point.famille == "ipv4" ? AF_INET : point.famille == "ipv6" ? AF_INET6 : AF_UNSPEC;
    criteres.ai_socktype = SOCK_STREAM;
    addrinfo* adresses = nullptr;
    const QByteArray hote = point.nom.isEmpty() ? QByteArray("localhost") : point.nom;
    if (::getaddrinfo(hote.constData(), point.port.constData(), &criteres, &adresses) != 0) {
        return Echange::ferme;
    }
    Echange etat = Echange::ferme;
    for (const addrinfo* adresse = adresses; adresse != nullptr && etat == Echange::ferme; adresse = adresse->ai_next) {
        etat = connecter(adresse->ai_family, adresse->ai_addr, adresse->ai_addrlen, fin, descripteur);
    }
    ::freeaddrinfo(adresses);
    return etat;
}

}  // namespace

PriseBus::PriseBus(const PointBus& point, std::chrono::steady_clock::time_point fin) : fin_(fin) {
    connexion_ = point.genre == PointBus::Genre::tcp ? connecter_tcp(point, fin, descripteur_)
                                                     : connecter_local(point, fin, descripteur_);
}

PriseBus::~PriseBus() {
    if (descripteur_ >= 0) {
        ::close(descripteur_);
    }
}

Echange PriseBus::envoyer(const QByteArray& octets) {
    for (qsizetype envoye = 0; envoye < octets.size();) {
        const ssize_t n = ::send(descripteur_, octets.constData() + envoye, static_cast<size_t>(octets.size() - envoye),
                                 MSG_NOSIGNAL);
        if (n >= 0) {
            envoye += n;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (const Echange etat = attendre(descripteur_, POLLOUT, fin_); etat != Echange::fait) {
                return etat;
            }
        } else if (errno != EINTR) {
            return Echange::ferme;
        }
    }
    return Echange::fait;
}

Echange PriseBus::recevoir(QByteArray& recus) {
    for (;;) {
        if (const Echange etat = attendre(descripteur_, POLLIN, fin_); etat != Echange::fait) {
            return etat;
        }
        char morceau[4096];
        const ssize_t n = ::recv(descripteur_, morceau, sizeof morceau, 0);
        if (n > 0) {
            recus.append(morceau, n);
            return Echange::fait;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            return Echange::ferme;
        }
    }
}

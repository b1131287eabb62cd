#include "ui/systeme.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

// A new file beside `chemin` under a name that no one holds: with O_EXCL,
// open neither reuses an existing file nor follows a link.
int creer_voisin(const QByteArray& chemin, QByteArray& nom) {
    for (int essai = 0; essai < 100; ++essai) {
        nom = chemin + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int descripteur = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descripteur >= 0 || errno != EEXIST) {
            return descripteur;
        }
    }
    return -1;
}

// The file at `chemin` itself, only if it is a regular file: a link is not
// followed, a pipe not waited on. -1 otherwise.
int ouvrir_sur_place(const QByteArray& chemin) {
    const int descripteur = ::open(chemin.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat etat {};
    if (descripteur >= 0 && (::fstat(descripteur, &etat) != 0 || !S_ISREG(etat.st_mode))) {
        ::close(descripteur);
        return -1;
    }
    return descripteur;
}

// 0 or the system's error.
int remplacer(const QByteArray& chemin, const QByteArray& contenu) {
    QByteArray temporaire;
    const int descripteur = creer_voisin(chemin, temporaire);
    if (descripteur < 0) {
        const int erreur = errno;
        // A read-only folder may still hold a file open to writing.
        const int sur_place = erreur == EACCES || erreur == EROFS ? ouvrir_sur_place(chemin) : -1;
        return sur_place >= 0 ? ecrire_et_fermer(sur_place, contenu) : erreur;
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
    const int descripteur =
        ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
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

void rendre_memoire_liberee() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}


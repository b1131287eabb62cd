#pragma once

// What can stand under a picture's name instead of a readable picture, and
// the reason the game must give for each.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "fichiers.h"

enum class Defaut { absente, dossier, boucle, interdite, fifo, appareil };
Q_DECLARE_METATYPE(Defaut)

inline QString raison_attendue(Defaut defaut) {
    switch (defaut) {
        case Defaut::absente:
            return raison_systeme(ENOENT);
        case Defaut::dossier:
            return raison_systeme(EISDIR);
        case Defaut::boucle:
            return raison_systeme(ELOOP);
        case Defaut::interdite:
            return raison_systeme(EACCES);
        case Defaut::fifo:
        case Defaut::appareil:
            break;
    }
    return QStringLiteral("pas un fichier ordinaire");
}

// A FIFO under a picture's name. Opening it for reading waits for a writer:
// should the game do so, a writer comes after a while and goes at once, so
// that the open returns, the read finds nothing, and the test fails on
// `a_du_debloquer()` instead of hanging.
class FifoSurveillee {
public:
    explicit FifoSurveillee(const QString& chemin) : chemin_(QFile::encodeName(chemin)) {
        if (mkfifo(chemin_.constData(), 0644) == 0) {
            veilleur_ = std::thread([this] { veiller(); });
        }
    }
    ~FifoSurveillee() {
        fin_ = true;
        if (veilleur_.joinable()) {
            veilleur_.join();
        }
    }
    FifoSurveillee(const FifoSurveillee&) = delete;
    FifoSurveillee& operator=(const FifoSurveillee&) = delete;

    bool creee() const { return veilleur_.joinable(); }
    bool a_du_debloquer() const { return debloquee_; }

private:
    // Far longer than any read takes; only a reader blocked in open() is
    // still there to meet the writer, which opens without waiting.
    void veiller() {
        using namespace std::chrono_literals;
        const auto patience = std::chrono::steady_clock::now() + 10s;
        while (!fin_) {
            std::this_thread::sleep_for(50ms);
            if (std::chrono::steady_clock::now() < patience) {
                continue;
            }
            const int ecrivain = open(chemin_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (ecrivain >= 0) {
                debloquee_ = true;
                close(ecrivain);
            }
        }
    }

    QByteArray chemin_;
    std::atomic<bool> fin_{false};
    std::atomic<bool> debloquee_{false};
    std::thread veilleur_;
};

// Puts the defect in place of the picture file `chemin`. A FIFO comes back
// watched, for the test to hold as long as the game may read it.
inline std::unique_ptr<FifoSurveillee> abimer(const QString& chemin, Defaut defaut) {
    const QByteArray nom = QFile::encodeName(chemin);
    if (defaut == Defaut::interdite) {
        chmod(nom.constData(), 0);
        return nullptr;
    }
    QFile::remove(chemin);
    switch (defaut) {
        case Defaut::dossier:
            QDir().mkpath(chemin);
            break;
        case Defaut::boucle:  // a link to itself
            symlink(QFile::encodeName(QFileInfo(chemin).fileName()).constData(), nom.constData());
            break;
        case Defaut::fifo:
            return std::make_unique<FifoSurveillee>(chemin);
        case Defaut::appareil:
            symlink("/dev/null", nom.constData());
            break;
        case Defaut::absente:
        case Defaut::interdite:
            break;
    }
    return nullptr;
}

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

// A session bus that misbehaves as asked, on a local socket in a folder of
// its own or on a TCP port of the loopback, served by a thread of its own
// for as long as the object lives. Nothing in it is D-Bus but the first
// line a daemon answers.
class BusDefaillant {
public:
    enum class Prise { locale, tcp };
    enum class Conduite {
        muet,        // listens and never accepts: the kernel completes every connection, nothing reads
        un_octet,    // accepts and writes one byte, then nothing
        sans_hello,  // accepts every authentication ("OK"), then never answers Hello
        ferme,       // accepts and closes the connection at once
        file_pleine, // TCP: its queue of connections to accept full, every new one left unanswered
    };

    BusDefaillant(Prise prise, Conduite conduite) : conduite_(conduite) {
        ecoute_ = ::socket(prise == Prise::tcp ? AF_INET : AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The smallest queue there is: one connection waiting fills it.
        const int file = conduite == Conduite::file_pleine ? 0 : 16;
        if (prise == Prise::tcp) {
            sockaddr_in nom{};
            nom.sin_family = AF_INET;
            nom.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t longueur = sizeof nom;
            if (::bind(ecoute_, reinterpret_cast<const sockaddr*>(&nom), sizeof nom) != 0 || ::listen(ecoute_, file) != 0 ||
                ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&nom), &longueur) != 0) {
                return;
            }
            adresse_ = "tcp:host=127.0.0.1,port=" + QByteArray::number(ntohs(nom.sin_port));
            if (conduite == Conduite::file_pleine) {
                remplir_file(nom);
            }
        } else {
            const QByteArray chemin = QFile::encodeName(dossier_.filePath(QStringLiteral("bus")));
            sockaddr_un nom{};
            nom.sun_family = AF_UNIX;
            std::strncpy(nom.sun_path, chemin.constData(), sizeof nom.sun_path - 1);
            if (::bind(ecoute_, reinterpret_cast<const sockaddr*>(&nom), sizeof nom) != 0 || ::listen(ecoute_, file) != 0) {
                return;
            }
            adresse_ = "unix:path=" + chemin;
        }
        if (conduite != Conduite::muet && conduite != Conduite::file_pleine && ::pipe2(arret_, O_CLOEXEC) == 0) {
            service_ = std::thread([this] { servir(); });
        }
    }
    ~BusDefaillant() {
        if (service_.joinable()) {
            ::close(arret_[1]);
            service_.join();
            ::close(arret_[0]);
        }
        for (const int connexion : connexions_) {
            ::close(connexion);
        }
        ::close(ecoute_);
    }
    BusDefaillant(const BusDefaillant&) = delete;
    BusDefaillant& operator=(const BusDefaillant&) = delete;

    // Its address, as DBUS_SESSION_BUS_ADDRESS names it; empty if it could not listen.
    QByteArray adresse() const { return adresse_; }

private:
    // One connection left waiting, never accepted, fills the queue; the
    // kernel then answers no new one. Connected only once it is in the queue.
    void remplir_file(const sockaddr_in& nom) {
        const int attente = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connexions_.push_back(attente);
        if (::connect(attente, reinterpret_cast<const sockaddr*>(&nom), sizeof nom) != 0) {
            adresse_.clear();
        }
    }

    void servir() {
        std::vector<pollfd> attentes{{arret_[0], POLLIN, 0}, {ecoute_, POLLIN, 0}};
        while (::poll(attentes.data(), attentes.size(), -1) >= 0 && attentes[0].revents == 0) {
            for (std::size_t i = 1; i < attentes.size(); ++i) {
                if (attentes[i].revents != 0) {
                    repondre(attentes, i);
                }
            }
        }
    }

    void repondre(std::vector<pollfd>& attentes, std::size_t i) {
        if (i == 1) {
            const int connexion = ::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connexion < 0) {
                return;
            }
            if (conduite_ == Conduite::ferme) {
                ::close(connexion);
                return;
            }
            connexions_.push_back(connexion);
            if (conduite_ == Conduite::un_octet) {
                [[maybe_unused]] const ssize_t ecrit = ::write(connexion, "O", 1);
            } else {
                attentes.push_back({connexion, POLLIN, 0});
            }
            return;
        }
        // sans_hello: each line that asks to authenticate is let in, and
        // the rest read and left unanswered.
        char lu[4096];
        const ssize_t n = ::read(attentes[i].fd, lu, sizeof lu);
        if (n <= 0) {
            attentes[i].fd = -1;  // closed there: poll leaves it, the destructor closes it here
            return;
        }
        if (QByteArray::fromRawData(lu, n).contains("AUTH ")) {
            const char accord[] = "OK 0123456789abcdef0123456789abcdef\r\n";
            [[maybe_unused]] const ssize_t ecrit = ::write(attentes[i].fd, accord, sizeof accord - 1);
        }
    }

    Conduite conduite_;
    QTemporaryDir dossier_;
    int ecoute_ = -1;
    int arret_[2] = {-1, -1};
    QByteArray adresse_;
    std::vector<int> connexions_;
    std::thread service_;
};

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <thread>
#include <vector>

// A session bus that misbehaves as asked, on a local socket in a folder of
// its own or on a TCP port of the loopback, served by a thread of its own
// for as long as the object lives. Of D-Bus it knows the authentication's
// lines and, for one conduct, the answer to Hello.
class BusDefaillant {
public:
    enum class Prise { locale, tcp };
    enum class Conduite {
        muet,         // listens and never accepts: the kernel completes every connection, nothing reads
        un_octet,     // accepts and writes one byte, then nothing
        sans_hello,   // accepts every authentication ("OK"), then never answers Hello
        seul_hello,   // answers Hello, and no other call
        sans_nom,     // answers every call (as if it were Hello) but the request for a name
        ferme,        // accepts and closes the connection at once
        file_pleine,  // TCP: its queue of connections to accept full, every new one left unanswered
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
            if (::bind(ecoute_, reinterpret_cast<const sockaddr*>(&nom), sizeof nom) != 0 ||
                ::listen(ecoute_, file) != 0 ||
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
            if (::bind(ecoute_, reinterpret_cast<const sockaddr*>(&nom), sizeof nom) != 0 ||
                ::listen(ecoute_, file) != 0) {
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
        char lu[4096];
        const ssize_t n = ::read(attentes[i].fd, lu, sizeof lu);
        if (n <= 0) {
            attentes[i].fd = -1;  // closed there: poll leaves it, the destructor closes it here
            return;
        }
        QByteArray& recus = recus_[attentes[i].fd];
        recus.append(lu, n);
        const QByteArray reponse = dialoguer(recus, debuts_[attentes[i].fd]);
        [[maybe_unused]] const ssize_t ecrit = ::write(attentes[i].fd, reponse.constData(), reponse.size());
    }

    // What answers what has come (and is then taken from `recus`): each
    // request to authenticate let in, fd passing declined, then, after
    // BEGIN, the calls that the conduct answers.
    QByteArray dialoguer(QByteArray& recus, bool& debute) const {
        QByteArray reponse;
        for (qsizetype fin = recus.indexOf("\r\n"); !debute && fin >= 0; fin = recus.indexOf("\r\n")) {
            const QByteArray ligne = recus.left(fin);
            recus.remove(0, fin + 2);
            if (ligne.contains("AUTH ")) {
                reponse += "OK 0123456789abcdef0123456789abcdef\r\n";
            } else if (ligne == "NEGOTIATE_UNIX_FD") {
                reponse += "ERROR\r\n";
            }
            debute = ligne == "BEGIN";
        }
        // A message: its fixed header, little-endian as from this machine,
        // gives its serial (at 8) and the lengths of its fields (at 12)
        // and body (at 4), the body starting on 8 bytes.
        const auto nombre = [&recus](int position) {
            quint32 n = 0;
            std::memcpy(&n, recus.constData() + position, sizeof n);
            return qFromLittleEndian(n);
        };
        // The member fields of a call to Hello and of a request for a name.
        const QByteArray membre_hello("\3\1s\0\5\0\0\0Hello", 13);
        const QByteArray membre_nom("\3\1s\0\13\0\0\0RequestName", 19);
        while (debute && recus.size() >= 16) {
            const qsizetype longueur = 16 + (qsizetype{nombre(12)} + 7) / 8 * 8 + nombre(4);
            if (recus.size() < longueur) {
                break;
            }
            const QByteArray message = recus.left(longueur);
            if ((conduite_ == Conduite::seul_hello && message.contains(membre_hello)) ||
                (conduite_ == Conduite::sans_nom && !message.contains(membre_nom))) {
                reponse += reponse_hello(nombre(8));
            }
            recus.remove(0, longueur);
        }
        return reponse;
    }

    // The bus's answer to the call of serial `appel`, as to Hello: the
    // connection's name, ":1.1", from the bus (fields: reply serial,
    // destination, sender, signature).
    static QByteArray reponse_hello(quint32 appel) {
        QByteArray champs;
        const auto champ = [&champs](char code, char type, const QByteArray& valeur) {
            champs.append((8 - champs.size() % 8) % 8, '\0');
            champs.append(code).append('\1').append(type).append('\0');
            if (type == 'g') {
                champs.append(static_cast<char>(valeur.size())).append(valeur).append('\0');
                return;
            }
            if (type == 's') {
                const quint32 longueur = qToLittleEndian(static_cast<quint32>(valeur.size()));
                champs.append(reinterpret_cast<const char*>(&longueur), 4).append(valeur).append('\0');
                return;
            }
            champs.append(valeur);  // 'u': already four bytes
        };
        const quint32 serial_appel = qToLittleEndian(appel);
        champ(5, 'u', QByteArray(reinterpret_cast<const char*>(&serial_appel), 4));
        champ(6, 's', ":1.1");
        champ(7, 's', "org.freedesktop.DBus");
        champ(8, 'g', "s");
        const QByteArray corps("\4\0\0\0:1.1\0", 9);
        const quint32 fixes[] = {qToLittleEndian(static_cast<quint32>(corps.size())), qToLittleEndian(quint32{1}),
                                 qToLittleEndian(static_cast<quint32>(champs.size()))};
        QByteArray message("l\2\1\1", 4);
        message.append(reinterpret_cast<const char*>(fixes), sizeof fixes).append(champs);
        return message.append((8 - message.size() % 8) % 8, '\0').append(corps);
    }

    Conduite conduite_;
    QTemporaryDir dossier_;
    int ecoute_ = -1;
    int arret_[2] = {-1, -1};
    QByteArray adresse_;
    std::vector<int> connexions_;
    std::map<int, QByteArray> recus_;  // by connection, what is not answered yet
    std::map<int, bool> debuts_;       // by connection, whether its messages have begun
    std::thread service_;
};

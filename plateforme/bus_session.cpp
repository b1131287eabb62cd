#include "plateforme/bus_session.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <cstring>
#include <optional>

#include "plateforme/systeme.h"

namespace {

using Horloge = std::chrono::steady_clock;

// The value of `cle` in one entry of a D-Bus address, such as
// "unix:path=/run/user/1000/bus,guid=...", its escapes undone.
QByteArray valeur(const QByteArray& entree, const QByteArray& cle) {
    const QList<QByteArray> paires = entree.mid(entree.indexOf(':') + 1).split(',');
    for (const QByteArray& paire : paires) {
        if (paire.startsWith(cle + '=')) {
            return QByteArray::fromPercentEncoding(paire.mid(cle.size() + 1));
        }
    }
    return {};
}

// Where one entry of the address leads, if it is of a kind the probe follows.
std::optional<PointBus> point_de(const QByteArray& entree) {
    if (entree.startsWith("tcp:")) {
        return PointBus{PointBus::Genre::tcp, valeur(entree, "host"), valeur(entree, "port"), valeur(entree, "family")};
    }
    const QByteArray chemin = valeur(entree, "path");
    const QByteArray abstrait = valeur(entree, "abstract");
    if (!entree.startsWith("unix:") || chemin.isEmpty() == abstrait.isEmpty()) {
        return std::nullopt;
    }
    if (chemin.isEmpty()) {
        return PointBus{PointBus::Genre::abstrait, abstrait, {}, {}};
    }
    return PointBus{PointBus::Genre::chemin, chemin, {}, {}};
}

// A call to the bus itself, of serial `serial`, with no argument, in
// little-endian order: the fixed header, then the path, interface, member
// and destination fields, each aligned on 8 bytes, as is the end.
QByteArray appel_au_bus(quint32 serial, const QByteArray& membre) {
    QByteArray champs;
    const auto champ = [&champs](char code, char type, const QByteArray& texte) {
        champs.append((8 - champs.size() % 8) % 8, '\0');
        champs.append(code).append('\1').append(type).append('\0');
        const quint32 longueur = qToLittleEndian(static_cast<quint32>(texte.size()));
        champs.append(reinterpret_cast<const char*>(&longueur), sizeof longueur).append(texte).append('\0');
    };
    champ(1, 'o', "/org/freedesktop/DBus");
    champ(2, 's', "org.freedesktop.DBus");
    champ(3, 's', membre);
    champ(6, 's', "org.freedesktop.DBus");
    const quint32 fixes[] = {0, qToLittleEndian(serial), qToLittleEndian(static_cast<quint32>(champs.size()))};
    QByteArray appel("l\1\0\1", 4);
    appel.append(reinterpret_cast<const char*>(fixes), sizeof fixes).append(champs);
    return appel.append((8 - appel.size() % 8) % 8, '\0');
}

// The length of the message that `recus` begins with, once its fixed
// header has come (16 bytes: the order of its numbers first, then the
// body's length at 4 and the header fields' at 12, the body starting on 8
// bytes); 0 before.
qint64 longueur_message(const QByteArray& recus) {
    if (recus.size() < 16) {
        return 0;
    }
    const auto nombre = [&recus](int position) {
        quint32 n = 0;
        std::memcpy(&n, recus.constData() + position, sizeof n);
        return qint64{recus.front() == 'l' ? qFromLittleEndian(n) : qFromBigEndian(n)};
    };
    return 16 + (nombre(12) + 7) / 8 * 8 + nombre(4);
}

// The kinds of message, in the second byte of the header, that answer a call.
constexpr char type_reponse = 2;
constexpr char type_erreur = 3;

// A bus's answers are a few dozen bytes: beyond this, what comes is no
// bus's, and as good as silence.
constexpr qsizetype reponse_max = 64 * 1024;

// The next line of the authentication, without its end.
Echange lire_ligne(PriseBus& prise, QByteArray& recus, QByteArray& ligne) {
    for (qsizetype fin_ligne = recus.indexOf("\r\n");; fin_ligne = recus.indexOf("\r\n")) {
        if (fin_ligne >= 0) {
            ligne = recus.left(fin_ligne);
            recus.remove(0, fin_ligne + 2);
            return Echange::fait;
        }
        if (recus.size() > reponse_max) {
            return Echange::delai_depasse;
        }
        if (const Echange etat = prise.recevoir(recus); etat != Echange::fait) {
            return etat;
        }
    }
}

// How the handshake at one entry of the address ends.
enum class Issue {
    absent,    // nothing listens there: the next entry is tried
    passe,     // through, or the connection ended: Qt's is as quick
    bloquant,  // see bus_session_bloquant
};

// What Qt's connection does, as far as the bus's answer to Hello: the null
// byte, authentication as this user, or anonymously where the bus takes
// only that (over TCP, where it cannot tell who connects), BEGIN, Hello.
// Then one more call, GetId, which every daemon answers at once: a bus
// that answers Hello alone would hold the calls that Qt and the game make
// next, each for 25 s.
Issue poignee_de_main(PriseBus& prise) {
    QByteArray recus;
    QByteArray ligne;
    const QByteArray utilisateur = QByteArray::number(identifiant_utilisateur()).toHex();
    Echange etat = prise.envoyer(QByteArray(1, '\0') + "AUTH EXTERNAL " + utilisateur + "\r\n");
    if (etat == Echange::fait) {
        etat = lire_ligne(prise, recus, ligne);
    }
    if (etat == Echange::fait && ligne.startsWith("REJECTED")) {
        // With a trace, as the bus's own library gives: a bus may ask for
        // one before it answers.
        etat = prise.envoyer("AUTH ANONYMOUS " + QByteArray("zelk-flechettes").toHex() + "\r\n");
        if (etat == Echange::fait) {
            etat = lire_ligne(prise, recus, ligne);
        }
    }
    if (etat == Echange::fait && !ligne.startsWith("OK ")) {
        return Issue::bloquant;
    }
    if (etat == Echange::fait) {
        etat = prise.envoyer("BEGIN\r\n" + appel_au_bus(1, "Hello") + appel_au_bus(2, "GetId"));
    }
    // The bus sends replies to these two calls only, among its signals
    // (NameAcquired): once two replies or errors have come, both are answered.
    for (int reponses = 0; etat == Echange::fait; etat = prise.recevoir(recus)) {
        for (qint64 attendu = longueur_message(recus); attendu > 0 && recus.size() >= attendu;
             attendu = longueur_message(recus)) {
            reponses += recus.at(1) == type_reponse || recus.at(1) == type_erreur ? 1 : 0;
            recus.remove(0, attendu);
        }
        if (reponses == 2) {
            return Issue::passe;
        }
        if (longueur_message(recus) > reponse_max) {
            return Issue::bloquant;
        }
    }
    return etat == Echange::delai_depasse ? Issue::bloquant : Issue::passe;
}

Issue sonder(const PointBus& point, Horloge::time_point fin) {
    PriseBus prise(point, fin);
    switch (prise.connexion()) {
        case Echange::fait:
            return poignee_de_main(prise);
        case Echange::ferme:
            return Issue::absent;
        case Echange::delai_depasse:
            break;
    }
    return Issue::bloquant;
}

}  // namespace

bool bus_session_bloquant(std::chrono::milliseconds delai) {
    QByteArray adresses = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (adresses.isEmpty()) {
        // Without an address, the bus is looked for in the session's
        // runtime folder first.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) {
            return false;
        }
        adresses = "unix:path=" + runtime + "/bus";
    }
    const auto fin = Horloge::now() + delai;
    // The entries are tried in turn, as Qt's library does: the first where
    // something listens serves.
    for (const QByteArray& entree : adresses.split(';')) {
        const std::optional<PointBus> point = point_de(entree);
        if (!point) {
            return false;
        }
        if (const Issue issue = sonder(*point, fin); issue != Issue::absent) {
            return issue == Issue::bloquant;
        }
    }
    return false;
}

void ecarter_bus_bloquant() {
    // What the bus may cost the start-up: a daemon answers in a few
    // milliseconds.
    constexpr std::chrono::milliseconds attente{300};
    if (bus_session_bloquant(attente)) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "aucun:");
    }
}

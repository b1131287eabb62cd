#include "compositeur_wayland.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <unistd.h>

#include <functional>

#include "commande_externe.h"

namespace {

constexpr int attente_demarrage_ms = 10000;
constexpr int attente_outil_ms = 10000;
constexpr int intervalle_sondage_ms = 100;
// sway refuses to start as root: it then runs as this user, in a runtime
// folder of its own.
const QString utilisateur_sans_droits = QStringLiteral("nobody");
const QString groupe_sans_droits = QStringLiteral("nogroup");

// The first window of sway's tree, depth first, tiled and floating alike,
// that `voulue` accepts.
QJsonObject chercher(const QJsonObject& noeud, const std::function<bool(const QJsonObject&)>& voulue) {
    if (noeud.contains(QStringLiteral("app_id")) && voulue(noeud)) {
        return noeud;
    }
    for (const char* enfants : {"nodes", "floating_nodes"}) {
        for (const QJsonValue enfant : noeud.value(QLatin1String(enfants)).toArray()) {
            const QJsonObject trouvee = chercher(enfant.toObject(), voulue);
            if (!trouvee.isEmpty()) {
                return trouvee;
            }
        }
    }
    return {};
}

}  // namespace

CompositeurWayland::CompositeurWayland() {
    const QDir dossier(dossier_.path());
    QFile reglages(dossier.filePath(QStringLiteral("sway.conf")));
    if (!reglages.open(QIODevice::WriteOnly) || reglages.write("xwayland disable\n") < 0) {
        erreur_ = QStringLiteral("configuration de sway impossible a ecrire");
        return;
    }
    reglages.close();

    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier_.path());
    environnement.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environnement.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    // Drawn by the processor: no graphics card is needed.
    environnement.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environnement.remove(QStringLiteral("DISPLAY"));
    environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
    sway_.setProcessEnvironment(environnement);
    sway_.setStandardOutputFile(QProcess::nullDevice());
    sway_.setStandardErrorFile(QProcess::nullDevice());
    const QStringList arguments{QStringLiteral("-c"), reglages.fileName()};
    if (geteuid() == 0) {
        const ResultatCommande proprietaire =
            executer(QStringLiteral("chown"),
                     {utilisateur_sans_droits + QLatin1Char(':') + groupe_sans_droits, dossier_.path()});
        if (!proprietaire.reussi()) {
            erreur_ = proprietaire.compte_rendu();
            return;
        }
        sway_.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=") + utilisateur_sans_droits,
                                                           QStringLiteral("--regid=") + groupe_sans_droits,
                                                           QStringLiteral("--clear-groups"), QStringLiteral("sway")} +
                                                   arguments);
    } else {
        sway_.start(QStringLiteral("sway"), arguments);
    }
    if (!sway_.waitForStarted()) {
        erreur_ = QStringLiteral("sway ne demarre pas : ") + sway_.errorString();
        return;
    }

    // Ready once both its sockets are there and its IPC answers.
    const QDeadlineTimer limite(attente_demarrage_ms);
    while (affichage_.isEmpty() || prise_ipc_.isEmpty() ||
           !executer(QStringLiteral("swaymsg"),
                     {QStringLiteral("-s"), prise_ipc_, QStringLiteral("-t"), QStringLiteral("get_version")},
                     QProcessEnvironment::systemEnvironment(), {}, attente_outil_ms)
                .reussi()) {
        if (limite.hasExpired() || sway_.state() == QProcess::NotRunning) {
            erreur_ = QStringLiteral("sway n'est pas pret");
            return;
        }
        QThread::msleep(intervalle_sondage_ms);
        const QStringList affichages = dossier.entryList({QStringLiteral("wayland-*")}, QDir::System);
        for (const QString& nom : affichages) {
            if (!nom.endsWith(QLatin1String(".lock"))) {
                affichage_ = nom;
            }
        }
        const QStringList prises = dossier.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        prise_ipc_ = prises.isEmpty() ? QString() : dossier.filePath(prises.first());
    }

    // A keyboard on the seat for the compositor's whole life, so that the
    // game finds one when it starts: wtype's own, made for each typing and
    // gone after it, would come and go before the game takes its keys.
    clavier_.setProcessEnvironment(this->environnement());
    clavier_.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("3600000")});
    if (!clavier_.waitForStarted()) {
        erreur_ = QStringLiteral("wtype ne demarre pas : ") + clavier_.errorString();
    }
}

CompositeurWayland::~CompositeurWayland() {
    for (QProcess* processus : {&clavier_, &sway_}) {
        if (processus->state() != QProcess::NotRunning) {
            processus->terminate();
            if (!processus->waitForFinished(attente_outil_ms)) {
                processus->kill();
                processus->waitForFinished();
            }
        }
    }
}

QProcessEnvironment CompositeurWayland::environnement(QProcessEnvironment base) const {
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), dossier_.path());
    base.insert(QStringLiteral("WAYLAND_DISPLAY"), affichage_);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    base.remove(QStringLiteral("DISPLAY"));
    return base;
}

QString CompositeurWayland::swaymsg(const QStringList& arguments) const {
    return executer(QStringLiteral("swaymsg"), QStringList{QStringLiteral("-s"), prise_ipc_} + arguments,
                    QProcessEnvironment::systemEnvironment(), {}, attente_outil_ms)
        .sortie;
}

QJsonObject CompositeurWayland::arbre() const {
    return QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}).toUtf8()).object();
}

QJsonObject CompositeurWayland::attendre_fenetre(const QString& titre, int attente_ms) const {
    const QDeadlineTimer limite(attente_ms);
    do {
        const QJsonObject fenetre = chercher(
            arbre(), [&titre](const QJsonObject& noeud) { return noeud.value(QStringLiteral("name")) == titre; });
        if (!fenetre.isEmpty()) {
            return fenetre;
        }
        QThread::msleep(intervalle_sondage_ms);
    } while (!limite.hasExpired());
    return {};
}

bool CompositeurWayland::attendre_disparition(const QJsonObject& fenetre, int attente_ms) const {
    const QJsonValue identifiant = fenetre.value(QStringLiteral("id"));
    const QDeadlineTimer limite(attente_ms);
    while (!chercher(arbre(), [&identifiant](const QJsonObject& noeud) {
                return noeud.value(QStringLiteral("id")) == identifiant;
            }).isEmpty()) {
        if (limite.hasExpired()) {
            return false;
        }
        QThread::msleep(intervalle_sondage_ms);
    }
    return true;
}

bool CompositeurWayland::taper(const QStringList& touches) const {
    return executer(QStringLiteral("wtype"), touches, environnement(), {}, attente_outil_ms).reussi();
}

bool CompositeurWayland::demander_fermeture(const QJsonObject& fenetre) const {
    const QString critere = QStringLiteral("[con_id=%1]").arg(fenetre.value(QStringLiteral("id")).toInteger());
    return swaymsg({critere, QStringLiteral("kill")}).contains(QLatin1String("\"success\": true"));
}

#include "partie_lanceur.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>

#include "reperes.h"
#include "serveur_x.h"

namespace {

constexpr int attente_ms = 20000;
constexpr int intervalle_sondage_ms = 100;

QString dossier_du_processus(qint64 pid) {
    return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).canonicalFilePath();
}

// The process ids `pid` started, as the kernel lists them.
QList<qint64> enfants(qint64 pid) {
    QList<qint64> resultat;
    const QDir taches(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tache : taches.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile fichier(taches.filePath(tache + QStringLiteral("/children")));
        if (fichier.open(QIODevice::ReadOnly)) {
            for (const QByteArray& enfant : fichier.readAll().split(' ')) {
                if (!enfant.trimmed().isEmpty()) {
                    resultat.append(enfant.trimmed().toLongLong());
                }
            }
        }
    }
    return resultat;
}

}  // namespace

PartieLanceur::PartieLanceur(const ServeurX& serveur, const QString& lanceur, const QProcessEnvironment& environnement,
                             const QString& dossier_depart)
    : serveur_(serveur) {
    lanceur_.setProcessEnvironment(serveur.environnement(environnement));
    lanceur_.setWorkingDirectory(dossier_depart);
    lanceur_.setProcessChannelMode(QProcess::ForwardedChannels);
    lanceur_.start(lanceur, {});
}

PartieLanceur::~PartieLanceur() {
    if (lanceur_.state() != QProcess::NotRunning) {
        for (const qint64 enfant : enfants(lanceur_.processId())) {
            ::kill(static_cast<pid_t>(enfant), SIGKILL);
        }
        lanceur_.kill();
        lanceur_.waitForFinished();
    }
}

QString PartieLanceur::attendre_menu() {
    if (!lanceur_.waitForStarted()) {
        return QStringLiteral("le lanceur ne demarre pas : ") + lanceur_.errorString();
    }
    fenetre_ = serveur_.attendre_fenetre(titre::menu, attente_ms);
    if (fenetre_.isEmpty()) {
        return QStringLiteral("aucune fenetre du menu n'est apparue");
    }
    origine_ = serveur_.geometrie(fenetre_).topLeft();
    return {};
}

QString PartieLanceur::dossier_de_travail() const {
    if (lanceur_.state() != QProcess::Running) {
        return {};
    }
    // The game replaced the launcher (exec), or runs as its only child.
    const QList<qint64> jeu = enfants(lanceur_.processId());
    return dossier_du_processus(jeu.isEmpty() ? lanceur_.processId() : jeu.constFirst());
}

bool PartieLanceur::jusqu_a_la_fin(bool une_flechette) {
    if (!cliquer(clic::jouer) || !attendre_titre(titre::mode) || !cliquer(clic::tours_infinis) ||
        !attendre_titre(titre::jeu)) {
        return false;
    }
    // The player's dart, its result, then the computer's at once, its result.
    if (une_flechette &&
        (!cliquer(clic::zone_a) || !cliquer(clic::suivant_ou_recap) || !cliquer(clic::suivant_ou_recap))) {
        return false;
    }
    return cliquer(clic::stop);
}

bool PartieLanceur::cliquer(QPoint dans_fenetre) const { return serveur_.cliquer(origine_ + dans_fenetre); }

int PartieLanceur::fermer() {
    if (!serveur_.demander_fermeture(fenetre_) || !lanceur_.waitForFinished(attente_ms) ||
        lanceur_.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return lanceur_.exitCode();
}

bool PartieLanceur::attendre_titre(const QString& titre) const {
    const QString attendu = QLatin1Char('"') + titre + QLatin1Char('"');
    const QDeadlineTimer limite(attente_ms);
    do {
        const QString infos = serveur_.interroger(QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenetre_});
        if (infos.section(QLatin1Char('\n'), 0, 1).contains(attendu)) {
            return true;
        }
        QThread::msleep(intervalle_sondage_ms);
    } while (!limite.hasExpired());
    return false;
}

#include "commande_externe.h"

#include <QProcess>

QString ResultatCommande::compte_rendu() const {
    return QStringLiteral("code %1%2\n--- sortie\n%3--- erreurs\n%4")
        .arg(code)
        .arg(termine ? QString() : QStringLiteral(" (pas termine normalement)"), sortie, erreurs);
}

ResultatCommande executer(const QString& programme, const QStringList& arguments,
                          const QProcessEnvironment& environnement, const QString& dossier_travail, int attente_ms) {
    QProcess processus;
    processus.setProcessEnvironment(environnement);
    processus.setWorkingDirectory(dossier_travail);
    processus.start(programme, arguments);
    ResultatCommande resultat;
    if (!processus.waitForStarted()) {
        resultat.erreurs = processus.errorString();
        return resultat;
    }
    if (!processus.waitForFinished(attente_ms)) {
        processus.kill();
        processus.waitForFinished();
        resultat.erreurs = QStringLiteral("arrete apres %1 ms d'attente\n").arg(attente_ms);
    } else {
        resultat.termine = processus.exitStatus() == QProcess::NormalExit;
        resultat.code = processus.exitCode();
    }
    resultat.sortie = QString::fromUtf8(processus.readAllStandardOutput());
    resultat.erreurs += QString::fromUtf8(processus.readAllStandardError());
    return resultat;
}

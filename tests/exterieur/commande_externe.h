#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a program run to its end left behind.
struct ResultatCommande {
    bool termine = false;  // false: did not start, crashed, or outlived the wait and was killed
    int code = -1;
    QString sortie;
    QString erreurs;

    bool reussi() const { return termine && code == 0; }
    // For a failure message: the code and both outputs.
    QString compte_rendu() const;
};

// Runs a program and waits for its end, at most `attente_ms`.
ResultatCommande executer(const QString& programme, const QStringList& arguments,
                          const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment(),
                          const QString& dossier_travail = {}, int attente_ms = 120000);

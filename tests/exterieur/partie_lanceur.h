#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

class ServeurX;

// The installed game started by its launcher on a ServeurX, played by real
// clicks in its window, as a player would. Killed with the fixture if still
// running.
class PartieLanceur {
public:
    // Started from `dossier_depart`, where the game must write nothing.
    PartieLanceur(const ServeurX& serveur, const QString& lanceur, const QProcessEnvironment& environnement,
                  const QString& dossier_depart);
    ~PartieLanceur();
    PartieLanceur(const PartieLanceur&) = delete;
    PartieLanceur& operator=(const PartieLanceur&) = delete;

    // Waits for the main menu's window; empty once it shows, else why not.
    QString attendre_menu();
    // The folder the game runs in, the launcher having become it or
    // started it; empty if it does not run.
    QString dossier_de_travail() const;

    // From the main menu to the end screen of a match of unlimited turns:
    // with one dart of each side first, or stopped at once. Waits for each
    // change of title; false if a click or a wait failed.
    bool jusqu_a_la_fin(bool une_flechette);
    bool cliquer(QPoint dans_fenetre) const;

    // What a window manager's close button does; then waits for the end and
    // gives the launcher's exit code, -1 if it did not end normally.
    int fermer();

private:
    bool attendre_titre(const QString& titre) const;

    const ServeurX& serveur_;
    QProcess lanceur_;
    QString fenetre_;
    QPoint origine_;
};

#pragma once

// The built game in the real window, started and played from the main
// menu to a match's end, on a screen of the window's own size, 800 x 600: a
// point of the window is the same point of the screen.

#include <QPoint>
#include <QProcess>
#include <QtTest>

#include "reperes.h"
#include "serveur_x.h"

// The built game, started in `dossier` on `serveur`'s display, its output
// passed through to the test's.
inline void demarrer_jeu(QProcess& jeu, const ServeurX& serveur, const QString& dossier) {
    jeu.setWorkingDirectory(dossier);
    jeu.setProcessEnvironment(serveur.environnement());
    jeu.setProcessChannelMode(QProcess::ForwardedChannels);
    jeu.start(QStringLiteral(ZELK_JEU), {});
    QVERIFY2(jeu.waitForStarted(), qPrintable(jeu.errorString()));
}

// Inside the recap's score panel, where the end screen shows its blue panel.
inline constexpr QPoint score_du_recap{30, 300};

// From the main menu, once it shows, through the mode choice and a match
// stopped at once, to its end screen.
inline void jouer_jusqu_a_la_fin(const ServeurX& serveur, int attente_ms) {
    QVERIFY(serveur.attendre_couleur(clic::jouer, teinte::gris));
    QVERIFY(serveur.cliquer(clic::jouer));
    QVERIFY(!serveur.attendre_fenetre(titre::mode, attente_ms).isEmpty());
    QVERIFY(serveur.cliquer(clic::tours_infinis));
    QVERIFY(!serveur.attendre_fenetre(titre::jeu, attente_ms).isEmpty());
    QVERIFY(serveur.cliquer(clic::stop));
    QVERIFY(serveur.attendre_couleur(score_du_recap, teinte::bleu));  // the end screen, a draw
}

#pragma once

// Where the buttons and panels of the real window lie, on a screen of the
// window's own size, 800 x 600: a point of the window is the same point of
// the screen; and the way from the main menu to a match's end.

#include <QColor>
#include <QPoint>
#include <QString>
#include <QtTest>

#include "serveur_x.h"

namespace points_du_jeu {

inline const QString titre_menu = QStringLiteral("Menu | Jeu fléchettes Zelk");
inline const QString titre_jeu = QStringLiteral("Jeu fléchettes Zelk");
inline const QString titre_choix = QStringLiteral("Choix du mode de jeu");

// Inside "JOUER", "NB. DE TOURS\nINFINI", "Stop", "RECAP" and the recap's "Menu".
inline const QPoint jouer{640, 490};
inline const QPoint infini{120, 330};
inline const QPoint stop{740, 20};
inline const QPoint recap{360, 430};
inline const QPoint menu{735, 555};
// Inside the recap's score panel, where the end screen shows its blue panel.
inline const QPoint score_du_recap{30, 300};
inline const QColor gris(QStringLiteral("#a59898"));
inline const QColor bleu(QStringLiteral("#334ed1"));

// From the main menu, once it shows, through the mode choice and a match
// stopped at once, to its end screen.
inline void jouer_jusqu_a_la_fin(const ServeurX& serveur, int attente_ms) {
    QVERIFY(serveur.attendre_couleur(jouer, gris));
    QVERIFY(serveur.cliquer(jouer));
    QVERIFY(!serveur.attendre_fenetre(titre_choix, attente_ms).isEmpty());
    QVERIFY(serveur.cliquer(infini));
    QVERIFY(!serveur.attendre_fenetre(titre_jeu, attente_ms).isEmpty());
    QVERIFY(serveur.cliquer(stop));
    QVERIFY(serveur.attendre_couleur(score_du_recap, bleu));  // the end screen, a draw
}

}  // namespace points_du_jeu

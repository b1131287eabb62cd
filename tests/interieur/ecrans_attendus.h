#pragma once

// Every screen of the game as its table gives it: title, background, then
// each widget in the order of creation.

#include "lecture_ecran.h"

namespace attendu {

inline const QString mode_defini = QStringLiteral("NB. DE TOURS\nDEFINI");
inline const QString mode_infini = QStringLiteral("NB. DE TOURS\nINFINI");

inline Attendu panneau(const QString& texte, int points, int largeur, int hauteur, QPoint position,
                       const QColor& fond = teinte::gris) {
    return {Genre::panneau, texte, points, largeur, hauteur, position, fond};
}

inline Attendu bouton(const QString& texte, int points, int largeur, int hauteur, QPoint position,
                      const QColor& fond = teinte::gris) {
    return {Genre::bouton, texte, points, largeur, hauteur, position, fond};
}

// Shown on the player's turn only.
inline Attendu au_joueur(Attendu widget, bool tour_du_joueur) {
    widget.place = tour_du_joueur;
    return widget;
}

inline Ecran menu() {
    const QString bienvenue = QStringLiteral(
        "Bienvenue dans le jeu des flechettes !\nPour jouer c'est tres simple,\ntu dois choisir une zone parmi\n"
        "les 4 possibles ou la flechette\nira de maniere aleatoire. A ton\ndepart tu disposes de 50 points,\n"
        "ton but est d'arriver a 0 pile !\nTu joues contre l'ordinateur,\nbonne chance !");
    return {titre::menu,
            false,
            {panneau(QStringLiteral("Jeu flechettes Zelk"), 40, 18, 0, {180, 40}),
             bouton(QStringLiteral("JOUER"), 30, 8, 1, {600, 470}),
             panneau(bienvenue, 15, 33, 10, {20, 280}),
             {Genre::bouton_image, QStringLiteral("Crédits"), 0, 20, 20, {750, 20}, teinte::bleu}}};
}

inline Ecran choix_du_mode() {
    return {titre::mode,
            false,
            {panneau(QStringLiteral("Choix du mode de jeu"), 40, 19, 0, {170, 40}),
             bouton(mode_defini, 25, 15, 1, {55, 200}), bouton(mode_infini, 25, 15, 1, {55, 310}),
             bouton(QStringLiteral("RETOUR"), 30, 8, 1, {100, 440})}};
}

inline Ecran nb_tours(const QString& saisie = {}) {
    return {QStringLiteral("Choix du nombre de tours"),
            false,
            {panneau(QStringLiteral("Choix du nombre de tours"), 40, 23, 0, {110, 40}),
             panneau(QStringLiteral("Combien de tours voulez-vous\nfaire ?"), 25, 26, 2, {200, 160}),
             {Genre::entree, saisie, 25, 4, 1, {375, 300}},
             bouton(QStringLiteral("COMMENCER"), 25, 10, 1, {325, 385}),
             bouton(QStringLiteral("RETOUR"), 25, 10, 1, {325, 490})}};
}

// Created on top of whatever the window shows, by each failed "COMMENCER".
inline Attendu entree_invalide() {
    return panneau(QStringLiteral("Entree invalide !"), 25, 0, 0, {300, 400}, teinte::rouge);
}

inline Ecran tour(int numero, int points_joueur, int points_ordinateur, bool tour_du_joueur = true) {
    return {titre::jeu,
            true,
            {au_joueur(panneau(QStringLiteral("Au tour du joueur"), 40, 19, 0, {170, 40}), tour_du_joueur),
             au_joueur(panneau(QStringLiteral("C'est a ton tour de jouer ! Choisis\nl'une des 4 zones ou la "
                                              "fleche\nira de maniere aleatoire."),
                               15, 33, 3, {20, 480}),
                       tour_du_joueur),
             bouton(QStringLiteral("Stop"), 15, 6, 1, {720, 10}, teinte::rouge),
             panneau(QStringLiteral("Tour n°%1").arg(numero), 20, 15, 1, {20, 170}),
             panneau(QStringLiteral("Score :\nJoueur : %1\nOrdinateur : %2").arg(points_joueur).arg(points_ordinateur),
                     20, 15, 3, {20, 260}),
             au_joueur(bouton(QStringLiteral("ZONE A"), 15, 8, 1, {400, 250}), tour_du_joueur),
             au_joueur(bouton(QStringLiteral("ZONE B"), 15, 8, 1, {630, 250}), tour_du_joueur),
             au_joueur(bouton(QStringLiteral("ZONE C"), 15, 8, 1, {400, 430}), tour_du_joueur),
             au_joueur(bouton(QStringLiteral("ZONE D"), 15, 8, 1, {630, 430}), tour_du_joueur)}};
}

inline Ecran resultat(const QString& texte, int points, int largeur, const QColor& fond) {
    return {
        titre::jeu,
        true,
        {panneau(texte, points, largeur, 2, {0, 190}, fond), bouton(QStringLiteral("Suivant"), 30, 8, 1, {310, 410})}};
}

inline Ecran fin(const QString& texte, const QColor& fond) {
    return {titre::jeu,
            true,
            {panneau(QStringLiteral("La partie est finie !\n") + texte, 50, 26, 2, {0, 190}, fond),
             bouton(QStringLiteral("RECAP"), 30, 8, 1, {310, 410})}};
}

}  // namespace attendu

Q_DECLARE_METATYPE(Ecran)

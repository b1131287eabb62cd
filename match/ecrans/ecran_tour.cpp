#include "match/ecrans/ecrans_fenetre.h"
#include "match/moteur.h"
#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"
#include "ui/styles.h"

QPointer<QLabel> joueur_titre;
QPointer<QLabel> joueur_texte;
QPointer<QPushButton> button_a;
QPointer<QPushButton> button_b;
QPointer<QPushButton> button_c;
QPointer<QPushButton> button_d;

void EcransFenetre::ecran_tour() {
    eraser_fenetre();
    joueur_titre = style_bandeau(QStringLiteral("Au tour du joueur"), 40, 19);
    joueur_texte = style_bandeau(QStringLiteral("C'est a ton tour de jouer ! Choisis\nl'une des 4 zones ou "
                                                "la fleche\nira de maniere aleatoire."),
                                 15, 33, 3);
    placer(style_bouton(QStringLiteral("Stop"), 15, 6, 1, fin_jeu1, couleurs::rouge), 720, 10);
    const QString texte_tour = QStringLiteral("Tour n°%1").arg(etat_partie.tour);
    const QString texte_score = QStringLiteral("Score :\nJoueur : %1\nOrdinateur : %2")
                                    .arg(etat_partie.points_joueur)
                                    .arg(etat_partie.points_ordinateur);
    placer(style_bandeau(texte_tour, 20, 15, 1), 20, 170);
    placer(style_bandeau(texte_score, 20, 15, 3), 20, 260);
    // Each zone's letter throws there too, once the buttons show.
    button_a = pressee_par(style_bouton(QStringLiteral("ZONE A"), 15, 8, 1, zone_a), Qt::Key_A);
    // Spoken with the first zone as the focus comes to it.
    button_a->setAccessibleDescription(texte_tour + QLatin1Char('\n') + texte_score);
    button_b = pressee_par(style_bouton(QStringLiteral("ZONE B"), 15, 8, 1, zone_b), Qt::Key_B);
    button_c = pressee_par(style_bouton(QStringLiteral("ZONE C"), 15, 8, 1, zone_c), Qt::Key_C);
    button_d = pressee_par(style_bouton(QStringLiteral("ZONE D"), 15, 8, 1, zone_d), Qt::Key_D);
    if (etat_partie.joueur_actuel == 0) {
        tourjoueur();
    }
}

void tourjoueur() {
    placer(joueur_titre, 170, 40);
    placer(joueur_texte, 20, 480);
    placer_action_principale(button_a, 400, 250);
    placer(button_b, 630, 250);
    placer(button_c, 400, 430);
    placer(button_d, 630, 430);
}

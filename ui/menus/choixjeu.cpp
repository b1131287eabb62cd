#include "ui/menus/choixjeu.h"

#include "match/moteur.h"
#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"
#include "ui/menus/menu_principal.h"
#include "ui/menus/nb_tours.h"
#include "ui/styles.h"

void choixjeu() {
    vider_fenetre(QStringLiteral("Choix du mode de jeu"));
    placer(style_bandeau(QStringLiteral("Choix du mode de jeu"), 40, 19), 170, 40);
    // One line high: the second line of each text is cut, as intended.
    placer_action_principale(style_bouton(QStringLiteral("NB. DE TOURS\nDEFINI"), 25, 15, 1, nb_tours), 55, 200);
    placer(style_bouton(QStringLiteral("NB. DE TOURS\nINFINI"), 25, 15, 1, start_jeu1), 55, 310);
    placer(retour_par_echap(style_bouton(QStringLiteral("RETOUR"), 30, 8, 1, retour)), 100, 440);
}

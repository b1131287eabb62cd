#include "ui/menus/choixjeu.h"

#include "match/moteur.h"
#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"
#include "ui/menus/menu_principal.h"
#include "ui/menus/nb_tours.h"
#include "ui/styles.h"

void choixjeu() {
    const QString titre = QStringLiteral("Choix du mode de jeu");
    vider_fenetre(titre);
    placer(style_bandeau(titre, 40, 19), 170, 40);
    // One line high: the second line of each text is cut, as intended.
    QPushButton* defini = style_bouton(QStringLiteral("NB. DE TOURS\nDEFINI"), 25, 15, 1, nb_tours);
    // Spoken with the first choice as the focus comes to it: what is asked.
    defini->setAccessibleDescription(titre);
    placer_action_principale(defini, 55, 200);
    placer(style_bouton(QStringLiteral("NB. DE TOURS\nINFINI"), 25, 15, 1, start_jeu1), 55, 310);
    placer(retour_par_echap(style_bouton(QStringLiteral("RETOUR"), 30, 8, 1, retour)), 100, 440);
}

#include "ui/menus/aide.h"

#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"
#include "ui/menus/menu_principal.h"
#include "ui/styles.h"

namespace {

const QString texte_cible = QStringLiteral(
    "Choisis l'une des 4 zones, chacune un\n"
    "quart de la cible : A en haut a gauche,\n"
    "B en haut a droite, C en bas a gauche,\n"
    "D en bas a droite. La flechette tombe\n"
    "au hasard dans la zone choisie.\n"
    "\n"
    "La cible a 8 secteurs, depuis le haut\n"
    "dans le sens des aiguilles d'une\n"
    "montre : 20, 1, 18, 4, 13, 6, 10 et 5.\n"
    "L'anneau triple compte le secteur x3,\n"
    "l'anneau double, au bord, x2. Le centre\n"
    "vaut 50 tout rond, une flechette hors\n"
    "de la cible ne vaut rien.");

const QString texte_regles = QStringLiteral(
    "Chacun part de 50 points et doit\n"
    "arriver a 0 pile. Un lancer qui ferait\n"
    "passer sous 0 est annule, et le tour\n"
    "passe quand meme.\n"
    "\n"
    "Chaque lancer compte un tour, le tien\n"
    "comme celui de l'ordinateur. La fin se\n"
    "decide apres chaque lancer de\n"
    "l'ordinateur : si tu arrives a 0, il\n"
    "lance encore une fois. Une limite de\n"
    "N tours donne N/2 lancers a chacun,\n"
    "au moins un. Stop finit la partie tout\n"
    "de suite. Le moins de points gagne.");

const QString texte_touches = QStringLiteral(
    "Tab, Maj+Tab, fleches : changer de bouton\n"
    "Espace, Entree : appuyer\n"
    "A, B, C, D : lancer dans cette zone\n"
    "Echap : retour au menu, hors partie\n"
    "F1 : cette aide, Ctrl+Q : quitter");

}  // namespace

void aide() {
    vider_fenetre(QStringLiteral("Comment jouer"));
    placer(style_bandeau(QStringLiteral("Comment jouer"), 40, 19), 170, 40);
    placer(style_bandeau(texte_cible, 13, 40, 0), 20, 130);
    placer(style_bandeau(texte_regles, 13, 40, 0), 466, 130);
    placer(style_bandeau(texte_touches, 13, 40, 0), 466, 420);
    QPushButton* bouton = retour_par_echap(style_bouton(QStringLiteral("RETOUR"), 30, 8, 1, retour));
    // Spoken with the way back as the focus comes to it: the whole page.
    bouton->setAccessibleDescription(texte_cible + QLatin1Char('\n') + texte_regles + QLatin1Char('\n') +
                                     texte_touches);
    placer_action_principale(bouton, 100, 460);
}

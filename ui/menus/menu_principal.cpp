#include "ui/menus/menu_principal.h"

#include <QApplication>

#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"
#include "ui/menus/aide.h"
#include "ui/menus/choixjeu.h"
#include "ui/menus/credits.h"
#include "ui/styles.h"
#include "ui/symbole_info.h"

namespace {

const QString texte_bienvenue = QStringLiteral(
    "Bienvenue dans le jeu des flechettes !\nPour jouer c'est tres simple,\n"
    "tu dois choisir une zone parmi\nles 4 possibles ou la flechette\n"
    "ira de maniere aleatoire. A ton\ndepart tu disposes de 50 points,\n"
    "ton but est d'arriver a 0 pile !\nTu joues contre l'ordinateur,\nbonne chance !");

// The main menu's widgets, over the background that the window just laid.
void menu_principal() {
    placer(style_bandeau(QStringLiteral("Jeu flechettes Zelk"), 40, 18), 180, 40);
    QPushButton* jouer = style_bouton(QStringLiteral("JOUER"), 30, 8, 1, choixjeu);
    // How to play, as desktop games answer F1.
    action_par(jouer, QKeySequence(Qt::Key_F1), aide);
    placer_action_principale(jouer, 600, 470);
    placer(style_bandeau(texte_bienvenue, 15, 33, 10), 20, 280);
    QPushButton* info =
        style_bouton(symbole_info(menu_fenetre->devicePixelRatio()), taille_symbole_info, credits, couleurs::bleu);
    info->setAccessibleName(QStringLiteral("Crédits"));
    placer(info, 750, 20);
}

}  // namespace

void ouvrir_menu() {
    creer_fenetre(QStringLiteral("Menu | Jeu fléchettes Zelk"));
    menu_principal();
    menu_fenetre->show();
}

int menu() {
    ouvrir_menu();
    return QApplication::exec();
}

void retour() {
    detruire_fenetre();
    ouvrir_menu();
}

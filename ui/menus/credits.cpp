#include "ui/menus/credits.h"

#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"
#include "ui/menus/menu_principal.h"
#include "ui/styles.h"

namespace {

const QString texte_credits = QStringLiteral(
    "Jeu flechettes Zelk\n"
    "Cree par l'equipe Zelk\n"
    "Police : Aldo the Apache\n"
    "Fait avec Qt et C++\n"
    "\n"
    "Version " ZELK_VERSION);

}  // namespace

void credits() {
    vider_fenetre(QStringLiteral("Crédits"));
    placer(style_bandeau(QStringLiteral("Credits"), 40, 19), 170, 40);
    placer(style_bandeau(texte_credits, 20, 26, 7), 170, 160);
    QPushButton* bouton = retour_par_echap(style_bouton(QStringLiteral("RETOUR"), 30, 8, 1, retour));
    // Spoken with the way back as the focus comes to it.
    bouton->setAccessibleDescription(texte_credits);
    placer_action_principale(bouton, 100, 460);
}

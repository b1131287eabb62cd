#include "match/ecrans/ecran_message.h"

#include "ui/fenetre.h"

void ecran_message(const QString& texte, int taille, int largeur, const QColor& fond, const QString& texte_bouton,
                   Action action) {
    eraser_fenetre();
    placer(style_bandeau(texte, taille, largeur, 2, fond), 0, 190);
    QPushButton* bouton = style_bouton(texte_bouton, 30, 8, 1, std::move(action));
    // Spoken with the button as the focus comes to it: what happened.
    bouton->setAccessibleDescription(texte);
    placer_action_principale(bouton, 310, 410);
}

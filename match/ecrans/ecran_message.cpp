#include "match/ecrans/ecran_message.h"

#include "ui/fenetre.h"

void ecran_message(const QString& texte, int taille, int largeur, const QColor& fond,
                   const QString& texte_bouton, Action action) {
    eraser_fenetre();
    placer(style_bandeau(texte, taille, largeur, 2, fond), 0, 190);
    placer_action_principale(style_bouton(texte_bouton, 30, 8, 1, std::move(action)), 310, 410);
}

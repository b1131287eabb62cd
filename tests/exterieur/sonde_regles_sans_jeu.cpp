// Built only by the test regles_sans_jeu, which expects it to fail: the
// rules library links nothing of the game, so a call from the rules back
// into a screen finds no definition.
#include "match/moteur.h"
#include "ui/menus/menu_principal.h"

int main() {
    retour();
    return 0;
}

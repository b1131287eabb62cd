#pragma once

#include <chrono>

#include "dossier_jeu.h"
#include "match/ecrans/ecrans_fenetre.h"
#include "match/moteur.h"
#include "navigation.h"
#include "recap/recap.h"
#include "ui/menus/menu_principal.h"

// The game as its main() wires it, matches shown in the window, with no
// wait at the recap: the pause only holds the player, never what is tested.
inline void preparer_jeu() {
    static EcransFenetre ecrans;
    installer_ecrans(ecrans);
    pause_recap = std::chrono::milliseconds{0};
}

// For one test function: a fresh game folder with the main menu open in it;
// the window goes, then the folder, with the object.
class MenuOuvert {
public:
    MenuOuvert() { ouvrir_menu(); }
    ~MenuOuvert() { fermer_fenetre(); }
    MenuOuvert(const MenuOuvert&) = delete;
    MenuOuvert& operator=(const MenuOuvert&) = delete;

    QString chemin(const QString& relatif) const { return dossier_.chemin(relatif); }

private:
    DossierJeu dossier_;  // made before the window opens in it
};

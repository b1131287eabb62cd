#pragma once

#include "dossier_jeu.h"
#include "navigation.h"
#include "ui/menus/menu_principal.h"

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

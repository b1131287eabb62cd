#include <QApplication>

#include "match/ecrans/ecrans_fenetre.h"
#include "match/moteur.h"
#include "ui/instance_unique.h"
#include "ui/menus/menu_principal.h"

// Where the parts meet: a start while the player's game runs only brings
// that one to the front; otherwise the engine shows its matches in the
// window's screens, and the main menu runs until the player closes it.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!premiere_instance()) {
        return 0;
    }
    EcransFenetre ecrans;
    installer_ecrans(ecrans);
    return menu();
}

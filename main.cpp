#include <QApplication>

#include "match/ecrans/ecrans_fenetre.h"
#include "match/moteur.h"
#include "ui/menus/menu_principal.h"
#include "ui/systeme.h"
#include "ui/traduction_qt.h"

// Where the parts meet: the engine shows its matches in the window's screens,
// then the main menu runs until the player closes the window.
int main(int argc, char* argv[]) {
    // First: the limit binds every file of the process, Qt's caches
    // included, and no thread has started yet.
    ignorer_depassement_de_taille();
    QApplication application(argc, argv);
    // The menu entry's name: Wayland ties the window to the entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.zelk.flechettes"));
    traduire_qt();
    EcransFenetre ecrans;
    installer_ecrans(ecrans);
    return menu();
}

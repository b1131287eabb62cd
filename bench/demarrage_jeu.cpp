// The game's start-up as the player sees it: the process, its check for a
// game already running, up to the main menu's first painted frame, then
// out. Measured against fenetre_vide.
#include <QApplication>

#include "bench/premiere_image.h"
#include "plateforme/bus_session.h"
#include "plateforme/instance_unique.h"
#include "ui/fenetre.h"
#include "ui/menus/menu_principal.h"

int main(int argc, char* argv[]) {
    ecarter_bus_bloquant();
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELK_IDENTIFIANT));
    if (!premiere_instance(venir_au_premier_plan)) {
        return 1;  // another game runs in this session: nothing was measured
    }
    ouvrir_menu();
    quitter_apres_premiere_image(*menu_fenetre);
    return QApplication::exec();
}

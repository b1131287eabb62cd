#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "match/ecrans/ecrans_fenetre.h"
#include "match/moteur.h"
#include "plateforme/bus_session.h"
#include "plateforme/instance_unique.h"
#include "plateforme/systeme.h"
#include "plateforme/traduction_qt.h"
#include "ui/fenetre.h"
#include "ui/menus/menu_principal.h"

// Where the parts meet: a start while the player's game runs only brings
// that one's window to the front; otherwise the engine shows its matches in the
// window's screens, and the main menu runs until the player closes it.
int main(int argc, char* argv[]) {
    // First: the limit binds every file of the process, Qt's caches
    // included, and no thread has started yet.
    ignorer_depassement_de_taille();
    // Before the application too: Qt's own services reach for the session
    // bus as it starts.
    ecarter_bus_bloquant();
    QApplication application(argc, argv);
    // The menu entry's name: Wayland ties the window to the entry by it, and
    // the session bus knows the running game by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELK_IDENTIFIANT));
    if (!premiere_instance(venir_au_premier_plan)) {
        return 0;
    }
    traduire_qt();
    EcransFenetre ecrans;
    installer_ecrans(ecrans);
    const int code = menu();
    // Qt 6.4's Wayland plugin now and then hangs in its own teardown,
    // waiting for its event thread, the window already gone. Nothing is
    // left to save by then (the chart is on disk before it shows), so the
    // game ends here rather than stay behind as a stray process.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

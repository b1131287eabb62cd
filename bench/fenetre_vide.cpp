// The floor of the start-up benchmark: the toolkit alone opening an empty
// window of the game's size and painting it once.
#include <QApplication>
#include <QWidget>

#include "bench/premiere_image.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.resize(800, 600);
    quitter_apres_premiere_image(fenetre);
    fenetre.show();
    return QApplication::exec();
}

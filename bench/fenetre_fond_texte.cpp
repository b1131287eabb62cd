// The realistic floor of the start-up's instruction count: what any window
// of the game's kind costs the toolkit, an 800 x 600 window with its JPEG
// background and one line of text in the narrow face, painted once.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "bench/premiere_image.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(800, 600);
    const QPixmap fond(QStringLiteral("img/bg.jpg"));
    QLabel image(&fenetre);
    image.setPixmap(fond);
    image.setGeometry(0, 0, 800, 600);
    QLabel ligne(QStringLiteral("Jeu flechettes Zelk"), &fenetre);
    QFont police(QStringLiteral("Liberation Sans Narrow"));
    police.setPointSize(40);
    ligne.setFont(police);
    ligne.move(180, 40);
    quitter_apres_premiere_image(fenetre);
    fenetre.show();
    return QApplication::exec();
}

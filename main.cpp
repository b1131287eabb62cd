#include <QApplication>

#include "ui/fenetre.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return menu();
}

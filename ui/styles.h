#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <functional>

#include "ui/apparence/apparence.h"

using Action = std::function<void()>;

// A text panel of the main window, not yet placed: white text on grey, flat,
// each line centred. Width in digits and height in lines; 0 takes the size
// of the text.
QLabel* style_bandeau(const QString& texte, int taille, int largeur = 0, int hauteur = 0,
                      const QColor& fond = couleurs::gris);

// The same look on a panel of another class, made as a child of the main
// window and holding its text.
QLabel* style_bandeau(QLabel* bandeau, int taille, int largeur, int hauteur, const QColor& fond);

// A push button of the main window, not yet placed: white on grey, raised
// 4-pixel border, green and sunken while held, cross pointer. Text taller
// than the button is cut at its edges.
QPushButton* style_bouton(const QString& texte, int taille, int largeur, int hauteur, Action action,
                          const QColor& fond = couleurs::gris);

// The same look around a picture, sized in pixels.
QPushButton* style_bouton(const QPixmap& image, QSize taille, Action action, const QColor& fond);

// Shows a created widget at its top-left corner, above those before it.
void placer(QWidget* widget, int x, int y);

// The same for the button the screen's keyboard focus starts on, its main
// action ("JOUER", "ZONE A", "Suivant"...): once the keyboard has been used
// it takes the focus at once, and before that the first key puts it there.
void placer_action_principale(QWidget* bouton, int x, int y);

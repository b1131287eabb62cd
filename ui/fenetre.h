#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

// The one main window; every widget of every screen is its child.
extern QWidget* menu_fenetre;
// The two backgrounds, held for the program's life (made on first use, once
// the application exists).
const QPixmap& photo();   // menu background, read when the window is made
const QPixmap& photo2();  // game background, read again for every game screen

inline constexpr QSize taille_fenetre{800, 600};

// A new main window, not yet shown: its title and icon, its fixed size
// centred on the screen, and the menu background read anew and laid.
void creer_fenetre(const QString& titre);
// Destroys the main window with everything it shows; safe from the handler
// of one of its own buttons.
void detruire_fenetre();

// Clear the window, set its title and lay the menu or the game background.
void vider_fenetre(const QString& titre);
void eraser_fenetre();

// The menu background over the whole window, above what the window holds,
// as every menu screen lays it.
void poser_fond_menu();

// Brings the main window to the front, as a later start asks of the running
// game, handing the compositor `jeton`, that start's activation token, if
// any.
void venir_au_premier_plan(const QByteArray& jeton);

/* top-left corner centring the window; negative on a small screen, never clamped */
QPoint position_fenetre(QSize ecran);

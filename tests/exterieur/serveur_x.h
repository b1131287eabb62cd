#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "serveur_xvfb.h"

struct xcb_connection_t;

// An Xvfb of the fixture's own, on a display it finds free, without any
// window manager; stopped with the fixture. Windows are looked at from
// outside, as any other X client sees them: x11-utils, xdotool, and a
// connection of our own for what those tools cannot do.
class ServeurX {
public:
    explicit ServeurX(QSize ecran);
    ~ServeurX();
    ServeurX(const ServeurX&) = delete;
    ServeurX& operator=(const ServeurX&) = delete;

    // Empty while the server runs; else why it does not.
    const QString& erreur() const { return erreur_; }
    // `base` with what a program needs to show its windows here, in this
    // server's session, and the UTF-8 locale the x11-utils print titles in.
    QProcessEnvironment environnement(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // Id ("0x...") of the viewable top-level window titled exactly `titre`,
    // waited for at most `attente_ms`; empty if none showed in time.
    QString attendre_fenetre(const QString& titre, int attente_ms = 20000) const;
    // Ids of the viewable top-level windows titled exactly `titre`.
    QStringList fenetres(const QString& titre) const;
    // Standard output of an x11-utils program (xprop, xwininfo) run here.
    QString interroger(const QString& programme, const QStringList& arguments) const;
    // The window's place and size on the screen, as xwininfo gives them.
    QRect geometrie(const QString& fenetre) const;
    // The whole screen, as the server holds it.
    QImage capture() const;

    // The screen shows `couleur` at `point`, waited for at most `attente_ms`.
    bool attendre_couleur(QPoint point, const QColor& couleur, int attente_ms = 20000) const;

    // xdotool's commands ("key", "space"...), run here in one go; false if
    // they failed.
    bool xdotool(const QStringList& commandes) const;
    // The key code that gives X keysym `symbole` with no modifier held, in
    // the form xdotool takes a key code; empty if no key gives it.
    QString code_touche(uint32_t symbole) const;
    // A left click at a screen position, through xdotool; false if it failed.
    // Two clicks come further apart than a double-click, as a player's
    // separate clicks do: the game ignores every later press of a series
    // on a button that its first click brought up.
    bool cliquer(QPoint position) const;
    // What a window manager's close button does: a WM_DELETE_WINDOW message,
    // leaving the program to close the window and end. False if not sent.
    bool demander_fermeture(const QString& fenetre) const;

    // A plain window of our own over the whole screen, mapped on top of
    // every other; it does not take the keyboard focus. Its id, or empty.
    QString couvrir_ecran();
    // The viewable top-level window on top of all others, and the one with
    // the keyboard focus; empty if none.
    QString fenetre_du_dessus() const;
    QString fenetre_active() const;

private:
    std::optional<ServeurXvfb> xvfb_;
    QString affichage_;
    xcb_connection_t* connexion_ = nullptr;
    QString erreur_;
    mutable QElapsedTimer depuis_clic_;
};

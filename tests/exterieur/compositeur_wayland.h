#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A Wayland desktop of the fixture's own: sway on its headless backend,
// without XWayland, in a private runtime folder (mode 0700); stopped with
// the fixture. Windows are looked at as its IPC shows them (swaymsg), and
// keys typed through a virtual keyboard (wtype).
class CompositeurWayland {
public:
    CompositeurWayland();
    ~CompositeurWayland();
    CompositeurWayland(const CompositeurWayland&) = delete;
    CompositeurWayland& operator=(const CompositeurWayland&) = delete;

    // Empty while the compositor runs; else why it does not.
    const QString& erreur() const { return erreur_; }
    // `base` with what a program needs to show its windows here, natively:
    // no X display to fall back on.
    QProcessEnvironment environnement(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // The window titled exactly `titre`, as sway's tree describes it (app_id,
    // shell, geometry...), waited for at most `attente_ms`; empty if none
    // showed in time.
    QJsonObject attendre_fenetre(const QString& titre, int attente_ms = 20000) const;
    // True once that window of the tree has left it, waited for at most
    // `attente_ms`.
    bool attendre_disparition(const QJsonObject& fenetre, int attente_ms = 20000) const;
    // Types with wtype's arguments ("-k", "Tab"...) into the focused window;
    // false if wtype failed.
    bool taper(const QStringList& touches) const;
    // What a close button does: sway asks that window of its tree to close.
    // False if the request failed.
    bool demander_fermeture(const QJsonObject& fenetre) const;

private:
    QString swaymsg(const QStringList& arguments) const;
    QJsonObject arbre() const;

    QTemporaryDir dossier_;
    QProcess sway_;
    QProcess clavier_;
    QString affichage_;
    QString prise_ipc_;
    QString erreur_;
};

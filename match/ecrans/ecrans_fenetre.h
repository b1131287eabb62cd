#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "match/ecrans_partie.h"

// The match screens, built in the main window.
class EcransFenetre final : public EcransPartie {
public:
    void ecran_tour() override;
    void ecran_resultat(int lanceur, int points, bool compte) override;
    void ecran_fin(issue_partie issue, int points_joueur, int points_ordinateur) override;
};

// Created unplaced by the turn screen; placed on the player's turn only.
// Null once the window has been cleared, never a stale address.
extern QPointer<QLabel> joueur_titre;
extern QPointer<QLabel> joueur_texte;
extern QPointer<QPushButton> button_a;
extern QPointer<QPushButton> button_b;
extern QPointer<QPushButton> button_c;
extern QPointer<QPushButton> button_d;

void tourjoueur();

#pragma once

#include <cstdint>
#include <vector>

// The outcome of a match, seen from the player's side.
enum class issue_partie { perdu, gagne, egalite };

// The limit every match starts with: compared like any other, never reached.
inline constexpr std::int64_t nb_tours_illimite = 10'000'000'000;

inline constexpr int points_depart = 50;

// The match record. `tour` counts single throws of both sides, plus one.
struct EtatPartie {
    int points_joueur = points_depart;
    int points_ordinateur = points_depart;
    int joueur_actuel = 0;  // 0: the player, 1: the computer
    std::int64_t tour = 1;
    std::int64_t nb_tours_nb = nb_tours_illimite;
    std::vector<int> tab_x_joueur;
    std::vector<int> tab_y_joueur;
    std::vector<int> tab_x_ordi;
    std::vector<int> tab_y_ordi;
};

// The one record of the running program; the recap reads it after the match.
extern EtatPartie etat_partie;

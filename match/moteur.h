#pragma once

#include <cstdint>

#include "match/ecrans_partie.h"
#include "match/etat_partie.h"
#include "match/tirage.h"

// The match engine: free functions over `etat_partie`. The screens are
// installed once at start-up; the draws come from the game's own random
// source unless another is installed.
void installer_ecrans(EcransPartie& ecrans);
void installer_tirage(SourceTirage& source);

void start_jeu1();
void fixer_nb_tours(std::int64_t limite);
void jeu1();
void zone_a();
void zone_b();
void zone_c();
void zone_d();
void tourordi();
void sauvegarde_points(int x_coord, int y_coord);
void ajout_score(int points);
void fin_jeu1();

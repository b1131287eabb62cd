#include "match/moteur.h"

#include <cassert>

#include "board/calcul_points.h"
#include "board/geometrie_cible.h"

EtatPartie etat_partie;

namespace {

constexpr int joueur = 0;
constexpr int ordinateur = 1;

EcransPartie* ecrans = nullptr;

SourceTirage& source_du_jeu() {
    static TirageAleatoire source;
    return source;
}
SourceTirage* source = &source_du_jeu();

EcransPartie& ecrans_installes() {
    assert(ecrans != nullptr && "installer_ecrans() comes first");
    return *ecrans;
}

struct Plage {
    int min;
    int max;
};

// x is drawn before y, each in its own statement so the order is fixed.
void lancer(Plage plage_x, Plage plage_y) {
    const int x_coord = source->tirer(plage_x.min, plage_x.max);
    const int y_coord = source->tirer(plage_y.min, plage_y.max);
    sauvegarde_points(x_coord, y_coord);
    ajout_score(calcul_points(x_coord, y_coord));
}

// Each zone is a quadrant with its bounding axes; the computer throws on the
// whole square around the board.
constexpr Plage gauche{-cible::demi_cote, 0};
constexpr Plage droite{0, cible::demi_cote};
constexpr Plage haut{0, cible::demi_cote};
constexpr Plage bas{-cible::demi_cote, 0};
constexpr Plage carre{-cible::demi_cote, cible::demi_cote};

bool partie_finie() {
    return etat_partie.points_joueur == 0 || etat_partie.points_ordinateur == 0 ||
           etat_partie.nb_tours_nb <= etat_partie.tour;
}

}  // namespace

void installer_ecrans(EcransPartie& nouveaux) { ecrans = &nouveaux; }

void installer_tirage(SourceTirage& nouvelle) { source = &nouvelle; }

void start_jeu1() {
    etat_partie = EtatPartie{};
    jeu1();
}

void fixer_nb_tours(std::int64_t limite) { etat_partie.nb_tours_nb = limite; }

void jeu1() {
    ecrans_installes().ecran_tour();
    if (etat_partie.joueur_actuel == ordinateur) {
        tourordi();
    }
    if (partie_finie()) {
        fin_jeu1();
    }
}

void zone_a() { lancer(gauche, haut); }
void zone_b() { lancer(droite, haut); }
void zone_c() { lancer(gauche, bas); }
void zone_d() { lancer(droite, bas); }
void tourordi() { lancer(carre, carre); }

void sauvegarde_points(int x_coord, int y_coord) {
    if (etat_partie.joueur_actuel == joueur) {
        etat_partie.tab_x_joueur.push_back(x_coord);
        etat_partie.tab_y_joueur.push_back(y_coord);
    } else {
        etat_partie.tab_x_ordi.push_back(x_coord);
        etat_partie.tab_y_ordi.push_back(y_coord);
    }
}

void ajout_score(int points) {
    const int lanceur = etat_partie.joueur_actuel;
    int& reste = lanceur == joueur ? etat_partie.points_joueur : etat_partie.points_ordinateur;
    // A throw that would go below zero is void; exactly zero counts.
    const bool compte = reste - points >= 0;
    if (compte) {
        reste -= points;
    }
    etat_partie.joueur_actuel = lanceur == joueur ? ordinateur : joueur;
    ++etat_partie.tour;
    ecrans_installes().ecran_resultat(lanceur, points, compte);
}

void fin_jeu1() {
    const int pj = etat_partie.points_joueur;
    const int po = etat_partie.points_ordinateur;
    const issue_partie issue = po < pj ? issue_partie::perdu : pj < po ? issue_partie::gagne : issue_partie::egalite;
    ecrans_installes().ecran_fin(issue, pj, po);
}

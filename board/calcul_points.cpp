#include "board/calcul_points.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int rayon_bull = 3;
constexpr int points_bull = 50;

// Rings from the outside in: the first whose lower bound the distance
// exceeds decides.
struct Anneau {
    int borne_exclue;
    int multiplicateur;
};
constexpr std::array<Anneau, 5> anneaux{{
    {25, 0},  // off the board
    {20, 2},  // double ring
    {14, 1},  // outer single ring
    {10, 3},  // triple ring
    {3, 1},   // inner single ring
}};

// Sectors clockwise from straight up; the last one also holds 360.
struct Secteur {
    int angle_fin_exclu;
    int valeur;
};
constexpr std::array<Secteur, 7> secteurs{{
    {45, 20}, {90, 1}, {135, 18}, {180, 4}, {225, 13}, {270, 6}, {315, 10},
}};
constexpr int valeur_dernier_secteur = 5;

// Halves go to the even neighbour (the default rounding mode); on the board's
// square no distance or angle comes near a half anyway.
int arrondi(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

int multiplicateur_anneau(int distance) {
    for (const Anneau& anneau : anneaux) {
        if (distance > anneau.borne_exclue) {
            return anneau.multiplicateur;
        }
    }
    return 1;
}

int valeur_secteur(int angle_fleche) {
    for (const Secteur& secteur : secteurs) {
        if (angle_fleche < secteur.angle_fin_exclu) {
            return secteur.valeur;
        }
    }
    return valeur_dernier_secteur;
}

}  // namespace

double length(Vecteur v) { return std::sqrt(static_cast<double>(dot_product(v, v))); }

int dot_product(Vecteur v, Vecteur w) { return v.x * w.x + v.y * w.y; }

int determinant(Vecteur v, Vecteur w) { return v.x * w.y - v.y * w.x; }

double inner_angle(Vecteur v, Vecteur w) {
    const double cosinus = dot_product(v, w) / (length(v) * length(w));
    return std::acos(cosinus) * 180 / std::numbers::pi;
}

double angle_clockwise(Vecteur A, Vecteur B) {
    const double inner = inner_angle(A, B);
    return determinant(A, B) < 0 ? inner : 360 - inner;
}

int calcul_points(int x_coord, int y_coord) {
    const Vecteur point_fleche{x_coord, y_coord};
    const int distance = arrondi(length(point_fleche));
    // Decided before any angle: the centre itself has no direction.
    if (distance <= rayon_bull) {
        return points_bull;
    }
    const int multiplicateur = multiplicateur_anneau(distance);
    const Vecteur point_top{0, 25};
    const int angle_fleche = arrondi(angle_clockwise(point_top, point_fleche));
    return multiplicateur * valeur_secteur(angle_fleche);
}

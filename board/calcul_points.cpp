#include "board/calcul_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "board/geometrie_cible.h"

namespace {

constexpr int points_bull = 50;

// Rings from the outside in: the first whose lower bound the distance
// exceeds decides.
struct Anneau {
    int borne_exclue;
    int multiplicateur;
};
constexpr std::array<Anneau, 5> anneaux{{
    {cible::rayon_double, 0},            // off the board
    {cible::rayon_simple_exterieur, 2},  // double ring
    {cible::rayon_triple, 1},            // outer single ring
    {cible::rayon_simple_interieur, 3},  // triple ring
    {cible::rayon_bull, 1},              // inner single ring
}};

// Halves go to the even neighbour (the default rounding mode); on the board's
// square no distance or angle comes near a half anyway. 64 bits hold the
// distance of any pair of ints, up to 2^31 x sqrt(2).
std::int64_t arrondi(double valeur) { return static_cast<std::int64_t>(std::nearbyint(valeur)); }

int multiplicateur_anneau(std::int64_t distance) {
    for (const Anneau& anneau : anneaux) {
        if (distance > anneau.borne_exclue) {
            return anneau.multiplicateur;
        }
    }
    return 1;
}

// Sectors clockwise from straight up, each closed at its start; the last
// one also holds 360.
int valeur_secteur(std::int64_t angle_fleche) {
    const std::size_t dernier = cible::valeurs_secteurs.size() - 1;
    for (std::size_t secteur = 0; secteur < dernier; ++secteur) {
        if (angle_fleche < static_cast<std::int64_t>(secteur + 1) * cible::angle_secteur) {
            return cible::valeurs_secteurs[secteur];
        }
    }
    return cible::valeurs_secteurs[dernier];
}

}  // namespace

// Squares in double: no overflow, and exact while both coordinates stay
// within 2^26, far beyond the board, so the rings are judged exactly.
double length(Vecteur v) { return std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y); }

long double dot_product(Vecteur v, Vecteur w) {
    return static_cast<long double>(v.x) * w.x + static_cast<long double>(v.y) * w.y;
}

long double determinant(Vecteur v, Vecteur w) {
    return static_cast<long double>(v.x) * w.y - static_cast<long double>(v.y) * w.x;
}

double inner_angle(Vecteur v, Vecteur w) {
    const double cosinus = static_cast<double>(dot_product(v, w)) / (length(v) * length(w));
    // Rounded lengths can carry the quotient of two long vectors on one line
    // a hair past 1 or -1, out of the arc cosine's domain.
    return std::acos(std::clamp(cosinus, -1.0, 1.0)) * 180 / std::numbers::pi;
}

double angle_clockwise(Vecteur A, Vecteur B) {
    const double inner = inner_angle(A, B);
    return determinant(A, B) < 0 ? inner : 360 - inner;
}

int calcul_points(int x_coord, int y_coord) {
    const Vecteur point_fleche{x_coord, y_coord};
    const std::int64_t distance = arrondi(length(point_fleche));
    // Decided before any angle: the centre itself has no direction.
    if (distance <= cible::rayon_bull) {
        return points_bull;
    }
    const int multiplicateur = multiplicateur_anneau(distance);
    const Vecteur point_top{0, cible::demi_cote};
    const std::int64_t angle_fleche = arrondi(angle_clockwise(point_top, point_fleche));
    return multiplicateur * valeur_secteur(angle_fleche);
}

#pragma once

// Scoring of a hit on the simplified board. Board coordinates: origin at the
// centre, x to the right, y upwards; callers stay within -25..25.

struct Vecteur {
    int x;
    int y;
};

double length(Vecteur v);
int dot_product(Vecteur v, Vecteur w);
int determinant(Vecteur v, Vecteur w);
/* v and w non-zero; result in degrees, 0..180 */
double inner_angle(Vecteur v, Vecteur w);
/* A and B non-zero; degrees turning clockwise from A to B, in ]0, 360] */
double angle_clockwise(Vecteur A, Vecteur B);

/* one of 0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 13, 15, 18, 20, 26, 30, 36, 39, 40, 50, 54, 60 */
int calcul_points(int x_coord, int y_coord);

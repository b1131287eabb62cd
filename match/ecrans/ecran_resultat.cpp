#include "match/ecrans/ecran_message.h"
#include "match/ecrans/ecrans_fenetre.h"
#include "match/moteur.h"

namespace {

struct Resultat {
    const char* debut;
    const char* fin;
    int taille;
    int largeur;
};

// By side that threw, then void or counted.
constexpr Resultat resultats[2][2] = {
    {{"Tu as fait trop de points (", ") !\nTon tour est annule !", 40, 32},
     {"Tu as fait ", " point(s) !\nBien joue !", 50, 26}},
    {{"L'ordinateur a fait trop de points (", ") !\nSon tour est annule !", 37, 35},
     {"L'ordinateur a fait ", " point(s) !", 45, 28}},
};

}  // namespace

void EcransFenetre::ecran_resultat(int lanceur, int points, bool compte) {
    const Resultat& resultat = resultats[lanceur][compte ? 1 : 0];
    const QString texte = QString::fromUtf8(resultat.debut) + QString::number(points) + QString::fromUtf8(resultat.fin);
    ecran_message(texte, resultat.taille, resultat.largeur, compte ? couleurs::vert : couleurs::rouge,
                  QStringLiteral("Suivant"), jeu1);
}

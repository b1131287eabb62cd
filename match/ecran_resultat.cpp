#include "match/ecran_message.h"
#include "match/ecrans_fenetre.h"
#include "match/moteur.h"

namespace {

struct Resultat {
    const char* debut;
    const char* fin;
    int points;
    int largeur;
};

// By side that threw, then counted or void.
constexpr Resultat resultats[2][2] = {
    {{"Tu as fait trop de points (", ") !\nTon tour est annule !", 40, 32},
     {"Tu as fait ", " point(s) !\nBien joue !", 50, 26}},
    {{"L'ordinateur a fait trop de points (", ") !\nSon tour est annule !", 37, 35},
     {"L'ordinateur a fait ", " point(s) !", 45, 28}},
};

}  // namespace

void EcransFenetre::ecran_resultat(int joueur, int points, bool compte) {
    const Resultat& resultat = resultats[joueur][compte ? 1 : 0];
    const QString texte = QString::fromUtf8(resultat.debut) + QString::number(points) +
                          QString::fromUtf8(resultat.fin);
    ecran_message(texte, resultat.points, resultat.largeur, compte ? couleurs::vert : couleurs::rouge,
                  QStringLiteral("Suivant"), jeu1);
}

#include "match/ecrans/ecran_message.h"
#include "match/ecrans/ecrans_fenetre.h"
#include "recap/recap.h"

namespace {

struct Fin {
    const char* verdict;
    QColor fond;
};

Fin fin_de(issue_partie issue) {
    switch (issue) {
        case issue_partie::perdu:
            return {"Tu as perdu ", couleurs::rouge};
        case issue_partie::gagne:
            return {"Tu as gagne ", couleurs::vert};
        case issue_partie::egalite:
            break;
    }
    return {"Egalite ", couleurs::bleu};
}

}  // namespace

void EcransFenetre::ecran_fin(issue_partie issue, int points_joueur, int points_ordinateur) {
    const Fin fin = fin_de(issue);
    // The player's count comes first, whatever the outcome.
    const QString texte = QStringLiteral("La partie est finie !\n") + QString::fromUtf8(fin.verdict) +
                          QStringLiteral("%1-%2 !").arg(points_joueur).arg(points_ordinateur);
    ecran_message(texte, 50, 26, fin.fond, QStringLiteral("RECAP"), recap);
}

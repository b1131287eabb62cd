#include "ui/apparence.h"

#include <QFontMetricsF>
#include <cmath>

namespace {

const QString famille_jeu = QStringLiteral("Aldo the Apache");

// The layout counts widths in digits of about half an em; the narrow face
// keeps a 26-digit panel at 50 points inside the window.
void declarer_police_de_secours() {
    static const bool declaree = [] {
        QFont::insertSubstitution(famille_jeu, QStringLiteral("Liberation Sans Narrow"));
        return true;
    }();
    Q_UNUSED(declaree);
}

}  // namespace

QFont police_jeu(int points) {
    declarer_police_de_secours();
    QFont police(famille_jeu);
    police.setPointSize(points);
    return police;
}

int largeur_chiffres(const QFont& police, int n) {
    return static_cast<int>(std::lround(n * QFontMetricsF(police).horizontalAdvance(QLatin1Char('0'))));
}

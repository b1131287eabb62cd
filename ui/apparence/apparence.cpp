#include "ui/apparence/apparence.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(journal_police, "zelk.police", QtWarningMsg)

namespace {

const QString famille_jeu = QStringLiteral("Aldo the Apache");
const QString famille_etroite = QStringLiteral("Liberation Sans Narrow");

// Two samples of the game's texts, a sentence and the words of its buttons,
// and the mean advance of their characters in the narrow face, in ems; then
// the narrow face's digit.
const QString phrase = QStringLiteral("L'ordinateur a fait trop de points (60) ! Son tour est annule !");
const QString majuscules = QStringLiteral("NB. DE TOURS COMMENCER RETOUR JOUER ZONE");
constexpr qreal em_phrase_etroite = 0.340;
constexpr qreal em_majuscule_etroite = 0.517;
constexpr qreal em_chiffre_etroit = 0.456;

// Where neither the game's face nor the narrow one is installed, the
// system's sans-serif face stands in, narrowed until neither sample is wider
// than in the narrow face. Widths keep the narrow face's digit, whatever the
// stand-in's own: a monospaced face has digits as wide as its letters, so
// that no stretch would fit its texts into panels counted in its own digits.
struct Police {
    int etirement = 100;         // percent of the face's own width
    qreal chiffre_etroit = 1.0;  // the narrow face's digit, in the face's own
};

Police repli_sans_empattement() {
    QFont police;
    police.setStyleHint(QFont::SansSerif);
    police.setPixelSize(1000);
    const QFontMetricsF mesures(police);
    const qreal em = police.pixelSize();
    const qreal rapport = std::min({
        em_phrase_etroite * em * phrase.size() / mesures.horizontalAdvance(phrase),
        em_majuscule_etroite * em * majuscules.size() / mesures.horizontalAdvance(majuscules),
        1.0,
    });
    const int etirement = static_cast<int>(std::floor(100 * rapport));
    const qreal chiffre = mesures.horizontalAdvance(QLatin1Char('0')) * etirement / 100;
    qCWarning(journal_police, "Ni %s ni %s n'est installee : les textes sont en %s resserree a %d %%",
              qPrintable(famille_jeu), qPrintable(famille_etroite), qPrintable(QFontInfo(police).family()), etirement);
    QFont::insertSubstitution(famille_jeu, QFontInfo(police).family());
    return {etirement, em_chiffre_etroit * em / chiffre};
}

// Decided once, on the first font asked for.
const Police& police_installee() {
    static const Police police = [] {
        // The faces installed, by their own names, from the database Qt
        // reads anyway: resolving a name through fontconfig's aliases, as
        // QFontDatabase::hasFamily does, runs its rules and can only name
        // a stand-in.
        const QStringList installees = QFontDatabase::families();
        if (installees.contains(famille_jeu, Qt::CaseInsensitive)) {
            return Police{};
        }
        // The narrow face has the digit width of the game's own: every
        // panel keeps its size.
        if (installees.contains(famille_etroite, Qt::CaseInsensitive)) {
            QFont::insertSubstitution(famille_jeu, famille_etroite);
            return Police{};
        }
        return repli_sans_empattement();
    }();
    return police;
}

}  // namespace

QFont police_jeu(int taille) {
    const int etirement = police_installee().etirement;
    QFont police(famille_jeu);
    police.setPointSize(taille);
    if (etirement != 100) {
        police.setStretch(etirement);
    }
    return police;
}

int largeur_chiffres(const QFont& police, int n) {
    const qreal chiffre = QFontMetricsF(police).horizontalAdvance(QLatin1Char('0')) * police_installee().chiffre_etroit;
    return static_cast<int>(std::lround(n * chiffre));
}

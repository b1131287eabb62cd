#include "recap/recap.h"

#include <QLabel>
#include <QLoggingCategory>
#include <thread>

#include "images/images.h"
#include "match/etat_partie.h"
#include "recap/graphique_recap.h"
#include "ui/bouton/avant_affichage.h"
#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"
#include "ui/menus/menu_principal.h"
#include "ui/styles.h"

std::chrono::milliseconds pause_recap{1000};

namespace {

// A player may silence it with QT_LOGGING_RULES="zelk.recap.warning=false".
Q_LOGGING_CATEGORY(journal_recap, "zelk.recap", QtWarningMsg)

const QString chemin_graphique = QStringLiteral("img/recap.jpg");

// The chart as written to disk and read back; null when either step failed,
// which has then been reported on standard error. A file put in the chart's
// place during the pause is another picture, not this match's chart: the
// screen says the chart cannot be shown, as it does for any other file that
// cannot be read there, rather than show a chart that the file no longer
// holds.
QPixmap graphique_relu() {
    QString raison;
    const std::optional<QByteArray> ecrit =
        ecrire_graphique_recap(dessiner_graphique_recap(etat_partie), chemin_graphique, &raison);
    if (!ecrit) {
        qCWarning(journal_recap, "Graphique %s non enregistre : %s", qPrintable(chemin_graphique), qPrintable(raison));
        return {};
    }
    std::this_thread::sleep_for(pause_recap);
    return lire_image(chemin_graphique, *ecrit);
}

// The chart for a screen of `ratio` device pixels per pixel: the one read
// back; above 1, once that one was written and read back, the same chart
// drawn anew at the screen's ratio, which the file's would be stretched and
// blurred to fill. Null as graphique_relu is.
QPixmap graphique_a_l_ecran(qreal ratio) {
    QPixmap graphique = graphique_relu();
    if (!graphique.isNull() && ratio > 1) {
        graphique = QPixmap::fromImage(dessiner_graphique_recap(etat_partie, ratio));
    }
    return graphique;
}

// What the chart shows, for a screen reader: one point per dart.
QString description_graphique(const EtatPartie& etat) {
    const auto du_joueur = static_cast<int>(etat.tab_x_joueur.size());
    const auto de_l_ordinateur = static_cast<int>(etat.tab_x_ordi.size());
    return QStringLiteral("%1 %2 du joueur, %3 de l'ordinateur")
        .arg(du_joueur)
        .arg(du_joueur > 1 ? QStringLiteral("fléchettes") : QStringLiteral("fléchette"))
        .arg(de_l_ordinateur);
}

// Shows the chart, or says it could not be; returns what it shows, for a
// screen reader.
QString montrer_graphique(const QPixmap& graphique) {
    if (graphique.isNull()) {
        // Without its chart the screen still gives the score and the way back.
        const QString echec = QStringLiteral("Le graphique n'a pas pu\netre affiche");
        placer(style_bandeau(echec, 20, 22, 2), 360, 280);
        return echec;
    }
    auto* label = new QLabel(menu_fenetre);
    label->setPixmap(graphique);
    label->setFixedSize(graphique.deviceIndependentSize().toSize());
    label->setAccessibleName(QStringLiteral("Graphique de la partie"));
    label->setAccessibleDescription(description_graphique(etat_partie));
    placer(label, 250, 135);
    return label->accessibleName() + QStringLiteral(" : ") + label->accessibleDescription();
}

}  // namespace

void recap() {
    eraser_fenetre();
    poser_fond_menu();
    const QString graphique = montrer_graphique(graphique_a_l_ecran(menu_fenetre->devicePixelRatio()));
    placer(style_bandeau(QStringLiteral("Recap de la partie"), 40, 19), 170, 40);
    const QString score = QStringLiteral("Score final :\nJoueur : %1\nOrdinateur : %2")
                              .arg(etat_partie.points_joueur)
                              .arg(etat_partie.points_ordinateur);
    placer(style_bandeau(score, 20, 15, 3), 25, 250);
    QPushButton* menu = retour_par_echap(style_bouton(QStringLiteral("Menu"), 15, 6, 1, retour));
    // Spoken with the button as the focus comes to it: the outcome and the chart.
    menu->setAccessibleDescription(score + QLatin1Char('\n') + graphique);
    placer_action_principale(menu, 715, 540);
    // Presses made during the pause, on a window that answered nothing,
    // do not reach the recap.
    ecarter_entrees_en_attente();
}

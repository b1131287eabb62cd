#include "ui/menus/nb_tours.h"

#include <QGuiApplication>
#include <QStyle>
#include <QStyleHints>
#include <QTimer>
#include <limits>

#include "match/moteur.h"
#include "ui/alerte.h"
#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"
#include "ui/menus/conversion_nb_tours.h"
#include "ui/menus/menu_principal.h"
#include "ui/styles.h"

QPointer<QLineEdit> nb_tours_input;
std::chrono::milliseconds duree_entree_invalide{3000};

namespace {

// Each failed press gets its own label and timer; a label already gone with
// its screen leaves its timer nothing to do. A precise timer: a coarse one
// may fire up to 5 % early.
void signaler_entree_invalide() {
    const QString texte = QStringLiteral("Entree invalide !");
    QLabel* message = bandeau_alerte(texte, 25, 0, 0, couleurs::rouge);
    placer(message, 300, 400);
    annoncer(texte);
    QTimer::singleShot(duree_entree_invalide, Qt::PreciseTimer, message, [message] {
        message->hide();
        message->deleteLater();
    });
}

// n digits of the entry's font, plus its frame and inner margin on each side.
int largeur_entree(const QLineEdit* entree, int chiffres) {
    constexpr int marge_interieure = 2;
    const int cadre = entree->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, entree);
    return largeur_chiffres(entree->font(), chiffres) + 2 * (cadre + marge_interieure);
}

// A blinking caret has Qt shape the entry's whole line again at every
// blink, to find where the caret stands: for a pasted megabyte, a third of
// a core and a growing heap while the player does nothing. Past a length
// no turn count needs, the caret stands still; below it, it blinks as
// the platform wants. The toolkit's setting is the application's, and this
// entry is the game's only one.
constexpr qsizetype longueur_clignotante_max = 1000;

void clignoter_si_court(const QString& texte) {
    static const int clignotement_plateforme = QGuiApplication::styleHints()->cursorFlashTime();
    QGuiApplication::styleHints()->setCursorFlashTime(
        texte.size() > longueur_clignotante_max ? 0 : clignotement_plateforme);
}

}  // namespace

void nb_tours() {
    vider_fenetre(QStringLiteral("Choix du nombre de tours"));
    placer(style_bandeau(QStringLiteral("Choix du nombre de tours"), 40, 23), 110, 40);
    // No widget takes the focus here, so the question is said as it shows.
    placer(bandeau_alerte(QStringLiteral("Combien de tours voulez-vous\nfaire ?"), 25, 26, 2, couleurs::gris), 200,
           160);

    nb_tours_input = new QLineEdit(menu_fenetre);
    nb_tours_input->setFont(police_jeu(25));
    // Text of any length, where Qt would cut it at 32767 characters.
    nb_tours_input->setMaxLength(std::numeric_limits<int>::max());
    nb_tours_input->setFixedWidth(largeur_entree(nb_tours_input, 4));
    nb_tours_input->setAccessibleName(QStringLiteral("Nombre de tours"));
    clignoter_si_court({});
    QObject::connect(nb_tours_input, &QLineEdit::textChanged, nb_tours_input, clignoter_si_court);
    placer(nb_tours_input, 375, 300);

    // The entry takes the focus only from the player, and Return in it
    // starts nothing: "COMMENCER" alone submits.
    placer(style_bouton(QStringLiteral("COMMENCER"), 25, 10, 1, suite_nb_tours), 325, 385);
    placer(retour_par_echap(style_bouton(QStringLiteral("RETOUR"), 25, 10, 1, retour)), 325, 490);
}

void suite_nb_tours() {
    const std::optional<std::int64_t> limite = convertir_nb_tours(nb_tours_input->text());
    if (!limite) {
        signaler_entree_invalide();
        return;
    }
    // The limit is set once the first turn is shown: it counts from the
    // second match-over check on.
    start_jeu1();
    fixer_nb_tours(*limite);
}

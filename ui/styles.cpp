#include "ui/styles.h"

#include <QFontMetrics>

#include "ui/bouton/avant_affichage.h"
#include "ui/bouton/bouton.h"
#include "ui/bouton/clavier.h"
#include "ui/fenetre.h"

namespace {

// Width in digits of the font, height in lines; 0 measures the text itself.
QSize taille_texte(const QFont& police, const QString& texte, int largeur, int hauteur) {
    const QFontMetrics mesures(police);
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    int largeur_px = largeur_chiffres(police, largeur);
    if (largeur == 0) {
        for (const QString& ligne : lignes) {
            largeur_px = std::max(largeur_px, mesures.horizontalAdvance(ligne));
        }
    }
    const int nb_lignes = hauteur > 0 ? hauteur : static_cast<int>(lignes.size());
    return {largeur_px, nb_lignes * mesures.lineSpacing()};
}

QPushButton* nouveau_bouton(const QColor& fond, Action action) {
    surveiller_les_entrees();
    QPushButton* bouton = nouveau_bouton_zelk(fond, menu_fenetre);
    QObject::connect(bouton, &QPushButton::clicked, bouton, [action = std::move(action)] { agir(action); });
    return bouton;
}

}  // namespace

QLabel* style_bandeau(const QString& texte, int taille, int largeur, int hauteur, const QColor& fond) {
    return style_bandeau(new QLabel(texte, menu_fenetre), taille, largeur, hauteur, fond);
}

QLabel* style_bandeau(QLabel* bandeau, int taille, int largeur, int hauteur, const QColor& fond) {
    bandeau->hide();
    bandeau->setFont(police_jeu(taille));
    bandeau->setAlignment(Qt::AlignCenter);
    bandeau->setMargin(marge_texte);
    bandeau->setAutoFillBackground(true);
    QPalette palette = bandeau->palette();
    palette.setColor(QPalette::Window, fond);
    palette.setColor(QPalette::WindowText, couleurs::texte);
    bandeau->setPalette(palette);
    const QSize interieur = taille_texte(bandeau->font(), bandeau->text(), largeur, hauteur);
    bandeau->setFixedSize(interieur + QSize(2 * marge_texte, 2 * marge_texte));
    return bandeau;
}

QPushButton* style_bouton(const QString& texte, int taille, int largeur, int hauteur, Action action,
                          const QColor& fond) {
    QPushButton* bouton = nouveau_bouton(fond, std::move(action));
    bouton->setText(texte);
    bouton->setFont(police_jeu(taille));
    const int cadre = 2 * (bordure_bouton + marge_texte);
    bouton->setFixedSize(taille_texte(bouton->font(), texte, largeur, hauteur) + QSize(cadre, cadre));
    return bouton;
}

QPushButton* style_bouton(const QPixmap& image, QSize taille, Action action, const QColor& fond) {
    QPushButton* bouton = nouveau_bouton(fond, std::move(action));
    bouton->setIcon(QIcon(image));
    bouton->setIconSize(taille);
    bouton->setFixedSize(taille + QSize(2 * bordure_bouton, 2 * bordure_bouton));
    return bouton;
}

void placer(QWidget* widget, int x, int y) {
    widget->move(x, y);
    widget->show();
}

void placer_action_principale(QWidget* bouton, int x, int y) {
    placer(bouton, x, y);
    retenir_action_principale(bouton);
}

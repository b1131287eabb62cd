// Paints the game's pictures into the folder given as the only argument:
// bg.jpg (menu background), bg2.jpg (game background, showing the board the
// zone buttons aim at) and logo.ico (window icon). Nothing random: the same
// Qt gives the same files.

#include "board/geometrie_cible.h"
#include "fichier_ico.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The game's board in board units, as it is scored.
constexpr double rayon_bull = cible::rayon_bull;
constexpr double rayon_triple_interieur = cible::rayon_simple_interieur;
constexpr double rayon_triple_exterieur = cible::rayon_triple;
constexpr double rayon_double_interieur = cible::rayon_simple_exterieur;
constexpr double rayon_cible = cible::rayon_double;
constexpr auto valeurs_secteurs = cible::valeurs_secteurs;
constexpr double angle_secteur = cible::angle_secteur;

const QSize taille_fond{800, 600};
constexpr int qualite_jpeg = 85;
constexpr std::array<int, 6> tailles_logo{16, 32, 48, 64, 128, 256};

// Muted, so that the game's white text on grey panels stays the brightest
// thing on screen.
const QColor secteur_sombre("#2b2623");
const QColor secteur_clair("#bcad8b");
const QColor anneau_rouge("#a3453c");
const QColor anneau_vert("#3e7550");
const QColor couleur_fil("#8f8a80");
const QColor entourage_cible("#141110");
const QColor texte_clair("#f2ebdc");
const QColor contour_sombre("#15110f");

struct Cible {
    QPointF centre;
    double pixels_par_unite;
    // Tiny icons leave out the wires and the triple ring, which would only blur.
    double epaisseur_fil;  // 0: no wires
    bool anneau_triple;
};

QPointF point_polaire(QPointF centre, double rayon, double angle_horaire_depuis_haut) {
    const double radians = angle_horaire_depuis_haut * std::numbers::pi / 180;
    return centre + QPointF(rayon * std::sin(radians), -rayon * std::cos(radians));
}

QRectF carre_autour(QPointF centre, double rayon) {
    return {centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon};
}

void peindre_disque(QPainter& peintre, QPointF centre, double rayon, const QBrush& brosse) {
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(brosse);
    peintre.drawEllipse(centre, rayon, rayon);
}

void peindre_cible(QPainter& peintre, const Cible& cible) {
    // Discs from the outside in, each over the previous one; the ring discs
    // take red or green, the others the sector's own colour.
    struct Disque {
        double rayon;
        bool anneau;
    };
    QList<Disque> disques{{rayon_cible, true}, {rayon_double_interieur, false}};
    if (cible.anneau_triple) {
        disques.append({{rayon_triple_exterieur, true}, {rayon_triple_interieur, false}});
    }
    const double echelle = cible.pixels_par_unite;
    peintre.setPen(Qt::NoPen);
    for (const Disque& disque : disques) {
        const QRectF carre = carre_autour(cible.centre, disque.rayon * echelle);
        for (std::size_t i = 0; i < valeurs_secteurs.size(); ++i) {
            const bool sombre = i % 2 == 0;
            const QColor& couleur =
                disque.anneau ? (sombre ? anneau_rouge : anneau_vert) : (sombre ? secteur_sombre : secteur_clair);
            peintre.setBrush(couleur);
            // Qt's angles run counter-clockwise from 3 o'clock, in 1/16 degree.
            const double debut_qt = 90 - (static_cast<double>(i) + 1) * angle_secteur;
            peintre.drawPie(carre, qRound(debut_qt * 16), qRound(angle_secteur * 16));
        }
    }
    peindre_disque(peintre, cible.centre, rayon_bull * echelle, anneau_rouge);

    if (cible.epaisseur_fil <= 0) {
        return;
    }
    peintre.setPen(QPen(couleur_fil, cible.epaisseur_fil));
    peintre.setBrush(Qt::NoBrush);
    for (const double rayon :
         {rayon_bull, rayon_triple_interieur, rayon_triple_exterieur, rayon_double_interieur, rayon_cible}) {
        peintre.drawEllipse(cible.centre, rayon * echelle, rayon * echelle);
    }
    for (std::size_t i = 0; i < valeurs_secteurs.size(); ++i) {
        const double angle = static_cast<double>(i) * angle_secteur;
        peintre.drawLine(point_polaire(cible.centre, rayon_bull * echelle, angle),
                         point_polaire(cible.centre, rayon_cible * echelle, angle));
    }
}

QFont police(const QString& famille, int pixels) {
    QFont resultat(famille);
    resultat.setPixelSize(pixels);
    resultat.setWeight(QFont::Bold);
    return resultat;
}

// Light text with a dark outline, centred on `centre`: readable on any
// colour of the board.
void peindre_texte_detoure(QPainter& peintre, QPointF centre, const QString& texte, const QFont& fonte,
                           double epaisseur_contour) {
    QPainterPath chemin;
    chemin.addText(0, 0, fonte, texte);
    chemin.translate(centre - chemin.boundingRect().center());
    peintre.setPen(QPen(contour_sombre, epaisseur_contour, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawPath(chemin);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(texte_clair);
    peintre.drawPath(chemin);
}

// A dart whose tip is at `pointe` and whose flights point `angle` degrees
// counter-clockwise from the right; the other widths follow `largeur`, the
// barrel's. A dark outline keeps it apart from the board behind.
void peindre_flechette(QPainter& peintre, QPointF pointe, double angle, double longueur, double largeur,
                       const QColor& couleur_ailettes) {
    peintre.save();
    peintre.translate(pointe);
    peintre.rotate(-angle);
    const double l = longueur;
    const double w = largeur;
    peintre.setPen(QPen(contour_sombre, 0.16 * w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    peintre.setBrush(couleur_ailettes);
    for (const double cote : {-1.0, 1.0}) {
        peintre.drawPolygon(
            QPolygonF{{0.62 * l, 0}, {0.78 * l, cote * 1.3 * w}, {1.0 * l, cote * 1.3 * w}, {0.98 * l, 0}});
    }

    peintre.setBrush(QColor("#26272a"));
    peintre.drawRect(QRectF(0.5 * l, -0.22 * w, 0.4 * l, 0.44 * w));

    peintre.setBrush(QColor("#c9c6c0"));
    peintre.drawPolygon(QPolygonF{{0, 0}, {0.24 * l, -0.2 * w}, {0.24 * l, 0.2 * w}});

    QLinearGradient reflet(0, -w / 2, 0, w / 2);
    reflet.setColorAt(0, QColor("#d4d6da"));
    reflet.setColorAt(0.45, QColor("#8c9096"));
    reflet.setColorAt(1, QColor("#45484d"));
    peintre.setBrush(reflet);
    peintre.drawRoundedRect(QRectF(0.2 * l, -w / 2, 0.34 * l, w), w / 3, w / 3);
    peintre.restore();
}

// Darkens the edges so the eye goes to the middle.
void peindre_vignette(QPainter& peintre, const QRectF& zone, int opacite_bords) {
    QRadialGradient ombre(zone.center(), zone.width() * 0.7);
    ombre.setColorAt(0.55, QColor(0, 0, 0, 0));
    ombre.setColorAt(1, QColor(0, 0, 0, opacite_bords));
    peintre.fillRect(zone, ombre);
}

void peindre_halo(QPainter& peintre, QPointF centre, double rayon, const QColor& lumiere) {
    QRadialGradient halo(centre, rayon);
    halo.setColorAt(0, lumiere);
    QColor eteinte = lumiere;
    eteinte.setAlpha(0);
    halo.setColorAt(1, eteinte);
    peindre_disque(peintre, centre, rayon, halo);
}

// Dark wood planks, as on a pub's walls.
void peindre_planches(QPainter& peintre, const QRect& zone) {
    constexpr int largeur_planche = 100;
    for (int x = zone.left(), n = 0; x <= zone.right(); x += largeur_planche, ++n) {
        const QColor teinte = n % 2 == 0 ? QColor("#30231b") : QColor("#2a1f18");
        QLinearGradient bombe(x, 0, x + largeur_planche, 0);
        bombe.setColorAt(0, teinte.darker(125));
        bombe.setColorAt(0.5, teinte.lighter(108));
        bombe.setColorAt(1, teinte.darker(120));
        peintre.fillRect(QRect(x, zone.top(), largeur_planche, zone.height()), bombe);
        peintre.fillRect(QRect(x, zone.top(), 2, zone.height()), QColor("#170f0b"));
    }
}

// Menu: a dim dartboard on the green wall, away from the banner (top),
// the welcome panel (lower left) and the play button (lower right).
QImage fond_menu() {
    QImage image(taille_fond, QImage::Format_RGB32);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);

    QLinearGradient mur(0, 0, 0, taille_fond.height());
    mur.setColorAt(0, QColor("#22392c"));
    mur.setColorAt(1, QColor("#0f1c15"));
    peintre.fillRect(image.rect(), mur);

    // Wainscot under the welcome panel, topped by its rail.
    constexpr int haut_lambris = 550;
    peindre_planches(peintre, QRect(0, haut_lambris, taille_fond.width(), taille_fond.height() - haut_lambris));
    QLinearGradient cimaise(0, haut_lambris - 4, 0, haut_lambris + 6);
    cimaise.setColorAt(0, QColor("#4a3527"));
    cimaise.setColorAt(1, QColor("#1e140e"));
    peintre.fillRect(QRect(0, haut_lambris - 4, taille_fond.width(), 10), cimaise);

    const QPointF centre(630, 280);
    const double rayon = 135;
    peindre_halo(peintre, centre, 2 * rayon, QColor(255, 236, 190, 34));
    peindre_disque(peintre, centre + QPointF(5, 7), rayon + 14, QColor(0, 0, 0, 80));

    // Painted whole, then laid down dimmed: dimming each piece would let
    // the pieces underneath show through.
    QImage motif(taille_fond, QImage::Format_ARGB32_Premultiplied);
    motif.fill(Qt::transparent);
    QPainter peintre_motif(&motif);
    peintre_motif.setRenderHint(QPainter::Antialiasing);
    peindre_disque(peintre_motif, centre, rayon + 10, entourage_cible);
    peindre_cible(peintre_motif, {centre, rayon / rayon_cible, 1.2, true});
    peindre_flechette(peintre_motif, point_polaire(centre, 12 * rayon / rayon_cible, 25), 35, 150, 13, anneau_rouge);
    peintre_motif.end();
    peintre.setOpacity(0.5);
    peintre.drawImage(0, 0, motif);
    peintre.setOpacity(1);

    peindre_vignette(peintre, image.rect(), 150);
    return image;
}

// Game screen: the game's board, centred among the four zone buttons (two
// rows, left and right of the vertical axis), its values on the double ring
// where the buttons leave them visible, and a letter beside each quadrant.
QImage fond_jeu() {
    QImage image(taille_fond, QImage::Format_RGB32);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);

    peindre_planches(peintre, image.rect());

    const QPointF centre(615, 290);
    const double rayon = 155;
    const double echelle = rayon / rayon_cible;
    peindre_halo(peintre, centre, 2.1 * rayon, QColor(255, 226, 170, 40));
    peindre_disque(peintre, centre + QPointF(6, 8), rayon + 14, QColor(0, 0, 0, 90));
    peindre_disque(peintre, centre, rayon + 8, entourage_cible);
    peindre_cible(peintre, {centre, echelle, 1.5, true});

    // The axes split the board into the four zones the buttons aim at.
    peintre.setPen(QPen(QColor(242, 235, 220, 210), 3, Qt::SolidLine, Qt::FlatCap));
    const double bout_axe = rayon + 8;
    peintre.drawLine(centre - QPointF(bout_axe, 0), centre + QPointF(bout_axe, 0));
    peintre.drawLine(centre - QPointF(0, bout_axe), centre + QPointF(0, bout_axe));

    const QFont fonte_valeurs = police("Liberation Sans", 22);
    const double rayon_valeurs = (rayon_double_interieur + rayon_cible) / 2 * echelle;
    for (std::size_t i = 0; i < valeurs_secteurs.size(); ++i) {
        const double milieu = (static_cast<double>(i) + 0.5) * angle_secteur;
        peindre_texte_detoure(peintre, point_polaire(centre, rayon_valeurs, milieu),
                              QString::number(valeurs_secteurs[i]), fonte_valeurs, 4);
    }

    // Letters in the corners, each above its zone's button.
    struct Lettre {
        const char* texte;
        QPointF direction;
    };
    constexpr std::array<Lettre, 4> lettres{{
        {"A", {-1, -1}},
        {"B", {1, -1}},
        {"C", {-1, 1}},
        {"D", {1, 1}},
    }};
    const QFont fonte_lettres = police("Liberation Sans Narrow", 50);
    for (const Lettre& lettre : lettres) {
        const QPointF ecart(152 * lettre.direction.x(), 112 * lettre.direction.y());
        peindre_texte_detoure(peintre, centre + ecart, lettre.texte, fonte_lettres, 5);
    }

    peindre_vignette(peintre, image.rect(), 130);
    return image;
}

// Drawn afresh at each size rather than scaled down, so that the dart keeps
// a visible width and the small sizes stay simple.
QImage logo(int taille) {
    constexpr double cote = 256;  // drawing units, whatever the size
    QImage image(taille, taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.scale(taille / cote, taille / cote);

    const QPointF centre(112, 144);
    const double rayon = 102;
    const double unites_par_pixel = cote / taille;
    const bool detaille = taille >= 48;
    peindre_disque(peintre, centre, rayon + std::max(8.0, unites_par_pixel), entourage_cible);
    peindre_cible(peintre, {centre, rayon / rayon_cible, detaille ? 2.5 : 0, detaille});
    const double largeur_flechette = std::max(22.0, 2.5 * unites_par_pixel);
    peindre_flechette(peintre, centre + QPointF(4, -4), 45, 150, largeur_flechette, QColor("#f0bc2e"));
    return image;
}

bool ecrire_jpeg(const QImage& image, const QString& chemin) {
    if (image.save(chemin, "JPG", qualite_jpeg)) {
        return true;
    }
    std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Paints without a screen, on a build machine as well as a desktop.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    if (!dossier.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    QList<QImage> images_logo;
    for (const int taille : tailles_logo) {
        images_logo.append(logo(taille));
    }
    QString erreur;
    const bool ico_ecrit = ecrire_ico(dossier.filePath("logo.ico"), images_logo, erreur);
    if (!ico_ecrit) {
        std::fprintf(stderr, "cannot write logo.ico: %s\n", qPrintable(erreur));
    }
    const bool fonds_ecrits =
        ecrire_jpeg(fond_menu(), dossier.filePath("bg.jpg")) && ecrire_jpeg(fond_jeu(), dossier.filePath("bg2.jpg"));
    return ico_ecrit && fonds_ecrits ? 0 : 1;
}

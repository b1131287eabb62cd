#include "recap/graphique_recap.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QImageWriter>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "board/geometrie_cible.h"
#include "match/etat_partie.h"
#include "plateforme/systeme.h"

namespace {

constexpr int pixels_par_metre = 3150;  // 80 dpi: 80 / 0.0254, rounded
constexpr int qualite_jpeg = 90;

// The axes run over the board's square on both sides, at the same scale.
constexpr int borne = cible::demi_cote;
constexpr double pixels_par_unite = 6;
constexpr double cote_trace = 2 * borne * pixels_par_unite;
// Half-pixel offsets keep the frame and the centre lines on whole pixels.
constexpr double gauche_trace = (largeur_graphique - cote_trace) / 2 + 0.5;
constexpr double haut_trace = 44.5;

// The ring bounds, the outer circle first.
constexpr std::array<int, 5> rayons_cercles{cible::rayon_double, cible::rayon_simple_exterieur, cible::rayon_triple,
                                            cible::rayon_simple_interieur, cible::rayon_bull};
constexpr std::array<int, 5> graduations{-20, -10, 0, 10, 20};
constexpr double longueur_graduation = 4;
constexpr double marge_graduation = 3;
constexpr double largeur_etiquette = 40;

constexpr double rayon_marqueur = 3.5;
constexpr int taille_titre = 15;
constexpr int taille_texte = 11;

// The legend's inner layout, from its top-left corner.
constexpr double decalage_legende = 7;
constexpr double marge_legende = 6;
constexpr double largeur_symbole_legende = 14;
constexpr double ecart_lignes_legende = 4;

const QColor couleur_joueur{0x00, 0x00, 0xff};
const QColor couleur_ordi{0xff, 0xa5, 0x00};
const QColor couleur_axes{0xff, 0x00, 0x00};
const QColor couleur_bord_legende{0xaa, 0xaa, 0xaa};

struct Serie {
    QString nom;
    QColor couleur;
};

std::array<Serie, 2> series() {
    return {{{QStringLiteral("Joueur"), couleur_joueur}, {QStringLiteral("Ordinateur"), couleur_ordi}}};
}

QFontMetricsF mesures_texte() { return QFontMetricsF(police_graphique(taille_texte)); }

QRectF zone_trace() { return {gauche_trace, haut_trace, cote_trace, cote_trace}; }

void donner_raison(QString* raison, const QString& texte) {
    if (raison != nullptr) {
        *raison = texte;
    }
}

// Minus sign rather than hyphen, as printed charts do.
QString texte_graduation(int valeur) { return QString::number(valeur).replace(QLatin1Char('-'), QChar(0x2212)); }

void dessiner_titre(QPainter& peintre) {
    peintre.setFont(police_graphique(taille_titre));
    const QRectF bandeau(0, 0, largeur_graphique, haut_trace);
    peintre.drawText(bandeau, Qt::AlignCenter, QStringLiteral("Récapitulatif de la partie :"));
}

void dessiner_graduations(QPainter& peintre) {
    peintre.setPen(QPen(Qt::black, 1));
    peintre.setFont(police_graphique(taille_texte));
    const QRectF trace = zone_trace();
    for (const int valeur : graduations) {
        const QPointF en_x = position_sur_graphique(valeur, -borne);
        peintre.drawLine(en_x, en_x + QPointF(0, longueur_graduation));
        const QRectF sous_x(en_x.x() - largeur_etiquette / 2, trace.bottom() + longueur_graduation + marge_graduation,
                            largeur_etiquette, taille_texte * 2);
        peintre.drawText(sous_x, Qt::AlignHCenter | Qt::AlignTop, texte_graduation(valeur));

        const QPointF en_y = position_sur_graphique(-borne, valeur);
        peintre.drawLine(en_y, en_y - QPointF(longueur_graduation, 0));
        const QRectF avant_y(trace.left() - longueur_graduation - marge_graduation - largeur_etiquette,
                             en_y.y() - taille_texte, largeur_etiquette, taille_texte * 2);
        peintre.drawText(avant_y, Qt::AlignRight | Qt::AlignVCenter, texte_graduation(valeur));
    }
}

void dessiner_cible(QPainter& peintre) {
    const QPointF centre = position_sur_graphique(0, 0);
    peintre.setPen(QPen(Qt::black, 1.5));
    peintre.setBrush(Qt::NoBrush);
    for (const int rayon : rayons_cercles) {
        const double rayon_pixels = rayon * pixels_par_unite;
        peintre.drawEllipse(centre, rayon_pixels, rayon_pixels);
    }
    peintre.setPen(QPen(couleur_axes, 1));
    peintre.drawLine(position_sur_graphique(0, -borne), position_sur_graphique(0, borne));
    peintre.drawLine(position_sur_graphique(-borne, 0), position_sur_graphique(borne, 0));
}

void dessiner_cadre(QPainter& peintre) {
    peintre.setPen(QPen(Qt::black, 1));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(zone_trace());
}

void dessiner_marqueur(QPainter& peintre, QPointF centre, const QColor& couleur) {
    peintre.setBrush(couleur);
    peintre.drawEllipse(centre, rayon_marqueur, rayon_marqueur);
}

void dessiner_coups(QPainter& peintre, const std::vector<int>& tab_x, const std::vector<int>& tab_y,
                    const QColor& couleur) {
    peintre.setPen(Qt::NoPen);
    const std::size_t nb_coups = std::min(tab_x.size(), tab_y.size());
    for (std::size_t i = 0; i < nb_coups; ++i) {
        dessiner_marqueur(peintre, position_sur_graphique(tab_x[i], tab_y[i]), couleur);
    }
}

void dessiner_legende(QPainter& peintre) {
    const QRectF cadre = cadre_legende();
    peintre.setPen(QPen(couleur_bord_legende, 1));
    peintre.setBrush(Qt::white);
    peintre.drawRect(cadre);

    peintre.setFont(police_graphique(taille_texte));
    const double hauteur_ligne = mesures_texte().height();
    double haut_ligne = cadre.top() + marge_legende;
    for (const Serie& serie : series()) {
        const double milieu = haut_ligne + hauteur_ligne / 2;
        peintre.setPen(Qt::NoPen);
        dessiner_marqueur(peintre, QPointF(cadre.left() + marge_legende + largeur_symbole_legende / 2, milieu),
                          serie.couleur);
        peintre.setPen(Qt::black);
        const double gauche_texte = cadre.left() + marge_legende + largeur_symbole_legende + marge_legende;
        peintre.drawText(QRectF(gauche_texte, haut_ligne, cadre.right() - gauche_texte, hauteur_ligne),
                         Qt::AlignLeft | Qt::AlignVCenter, serie.nom);
        haut_ligne += hauteur_ligne + ecart_lignes_legende;
    }
}

QImage dessiner_fond(qreal ratio) {
    QImage image(QSize(largeur_graphique, hauteur_graphique) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Still 6.4 x 4.8 inches, in more dots.
    image.setDotsPerMeterX(qRound(pixels_par_metre * ratio));
    image.setDotsPerMeterY(qRound(pixels_par_metre * ratio));
    image.fill(Qt::white);

    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    dessiner_titre(peintre);
    dessiner_graduations(peintre);
    dessiner_cible(peintre);
    // The frame and the legend go under the hits: a hit on the board's edge
    // or in the legend's corner stays visible.
    dessiner_cadre(peintre);
    dessiner_legende(peintre);
    return image;
}

// Everything but the hits is the same for every match, and the thick
// circles cost most of the drawing: painted once for each ratio, copied
// after.
const QImage& fond_graphique(qreal ratio) {
    static std::map<qreal, QImage> fonds;
    auto fond = fonds.find(ratio);
    if (fond == fonds.end()) {
        fond = fonds.emplace(ratio, dessiner_fond(ratio)).first;
    }
    return fond->second;
}

}  // namespace

QFont police_graphique(int taille_pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(taille_pixels);
    return font;
}

QPointF position_sur_graphique(double x, double y) {
    return {gauche_trace + (x + borne) * pixels_par_unite, haut_trace + (borne - y) * pixels_par_unite};
}

QRectF cadre_legende() {
    const QFontMetricsF mesures = mesures_texte();
    double largeur_noms = 0;
    for (const Serie& serie : series()) {
        largeur_noms = std::max(largeur_noms, mesures.horizontalAdvance(serie.nom));
    }
    const std::size_t nb_lignes = series().size();
    const double largeur = 3 * marge_legende + largeur_symbole_legende + largeur_noms;
    const double hauteur = 2 * marge_legende + nb_lignes * mesures.height() + (nb_lignes - 1) * ecart_lignes_legende;
    return {gauche_trace + decalage_legende, haut_trace + decalage_legende, std::ceil(largeur), std::ceil(hauteur)};
}

QImage dessiner_graphique_recap(const EtatPartie& etat, qreal ratio) {
    QImage image = fond_graphique(ratio);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    dessiner_coups(peintre, etat.tab_x_joueur, etat.tab_y_joueur, couleur_joueur);
    dessiner_coups(peintre, etat.tab_x_ordi, etat.tab_y_ordi, couleur_ordi);
    return image;
}

bool encoder_graphique_recap(const QImage& image, QIODevice& sortie, QString* raison) {
    QImageWriter encodeur(&sortie, "jpeg");
    encodeur.setQuality(qualite_jpeg);
    if (!encodeur.write(image)) {
        donner_raison(raison, encodeur.errorString());
        return false;
    }
    return true;
}

std::optional<QByteArray> ecrire_graphique_recap(const QImage& image, const QString& chemin, QString* raison) {
    // Encoded in memory first: a failed encoding touches no file.
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    if (!encoder_graphique_recap(image, tampon, raison) ||
        !remplacer_fichier(QFile::encodeName(chemin), jpeg, raison)) {
        return std::nullopt;
    }
    return jpeg;
}

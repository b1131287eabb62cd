#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QIODevice;
struct EtatPartie;

// The end-of-match chart: a 512 x 384 picture (6.4 x 4.8 inches at 80 dpi)
// showing every hit of both sides on the board's rings.
inline constexpr int largeur_graphique = 512;
inline constexpr int hauteur_graphique = 384;

// Where a board point lands on the chart. Board points with whole
// coordinates land on pixel centres: the result is (column + 0.5, row + 0.5).
QPointF position_sur_graphique(double x, double y);

// The legend box in the upper-left corner of the plot area, in pixels.
QRectF cadre_legende();

// The chart's title, legend and labels, at a size in pixels: Liberation
// Sans, which both Debian 12 (fonts-liberation 1.x) and 13 (2.x) install,
// so that the chart reads the same on each; else the system's sans-serif.
QFont police_graphique(int taille_pixels);

// Needs a QGuiApplication: the chart holds text. Drawn for a screen of
// device pixel ratio `ratio`: the same 512 x 384 chart in logical pixels, in
// a picture of `ratio` times as many pixels each way; at 1, the picture the
// file holds.
QImage dessiner_graphique_recap(const EtatPartie& etat, qreal ratio = 1);

// The chart's JPEG encoding, the same for the file and for any other device.
// On failure, `raison` (if given) receives a short readable cause.
bool encoder_graphique_recap(const QImage& image, QIODevice& sortie, QString* raison);

// Writes the chart as JPEG at `chemin` as remplacer_fichier does: a failed
// or interrupted write leaves the previous file (or none) in place, and a
// link there is replaced, never followed. A relative path stays relative, so
// a working folder whose name is no valid UTF-8 takes the chart too. On
// failure, `raison` (if given) receives the system's or the encoder's reason.
// The bytes written, nothing on failure.
std::optional<QByteArray> ecrire_graphique_recap(const QImage& image, const QString& chemin, QString* raison);

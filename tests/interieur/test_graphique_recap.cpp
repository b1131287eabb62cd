#include <QImageReader>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

#include "fichiers.h"
#include "match/etat_partie.h"
#include "recap/graphique_recap.h"

namespace {

struct Coup {
    int x;
    int y;
};

EtatPartie partie_avec(const QList<Coup>& coups_joueur, const QList<Coup>& coups_ordi) {
    EtatPartie etat;
    for (const Coup& coup : coups_joueur) {
        etat.tab_x_joueur.push_back(coup.x);
        etat.tab_y_joueur.push_back(coup.y);
    }
    for (const Coup& coup : coups_ordi) {
        etat.tab_x_ordi.push_back(coup.x);
        etat.tab_y_ordi.push_back(coup.y);
    }
    return etat;
}

// The pixel whose centre the board point falls in.
QPoint pixel_de(double x, double y) {
    const QPointF position = position_sur_graphique(x, y);
    return {qFloor(position.x()), qFloor(position.y())};
}

bool proche(const QColor& couleur, const QColor& attendue) {
    const int tolerance = 8;
    return qAbs(couleur.red() - attendue.red()) <= tolerance && qAbs(couleur.green() - attendue.green()) <= tolerance &&
           qAbs(couleur.blue() - attendue.blue()) <= tolerance;
}

// Loose enough for marker edges blended with white, black or red.
bool bleuatre(const QColor& c) { return c.blue() > 120 && c.blue() > c.red() + 60 && c.blue() > c.green() + 60; }
bool orangee(const QColor& c) {
    return c.red() > 150 && c.green() > 60 && c.green() < c.red() - 30 && c.blue() < c.green() - 40;
}

// Grey (not red) and dark, in the pixel or a neighbour: an antialiased
// one-pixel line may straddle two pixels.
bool trait_noir_pres_de(const QImage& image, QPoint centre) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(centre + QPoint(dx, dy));
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90) {
                return true;
            }
        }
    }
    return false;
}

// The chart of a match with no dart, written at `chemin`: its bytes, or
// nothing (and the reason said) when it could not be written.
QByteArray premier_graphique(const QString& chemin) {
    QString raison;
    if (!ecrire_graphique_recap(dessiner_graphique_recap(EtatPartie{}), chemin, &raison)) {
        qWarning("%s", qPrintable(raison));
        return {};
    }
    return contenu(chemin);
}

const QColor bleu_joueur(0x00, 0x00, 0xff);
const QColor orange_ordi(0xff, 0xa5, 0x00);
const QColor rouge_axes(0xff, 0x00, 0x00);

}  // namespace

Q_DECLARE_METATYPE(QList<Coup>)

class TestGraphiqueRecap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void le_fichier_est_un_jpeg_de_512_sur_384_a_80_dpi();
    void un_encodage_rate_garde_l_ancien_fichier();
    void la_cible_est_carree_centree_et_y_monte();
    void chaque_coup_est_a_sa_place_data();
    void chaque_coup_est_a_sa_place();
    void les_axes_rouges_traversent_tout_le_cadre();
    void les_cercles_et_le_cadre_sont_des_traits_noirs_data();
    void les_cercles_et_le_cadre_sont_des_traits_noirs();
    void sans_coup_seule_la_legende_est_en_couleur();
    void le_titre_tient_dans_l_image();
    void les_textes_sont_en_liberation_sans_data();
    void les_textes_sont_en_liberation_sans();
};

void TestGraphiqueRecap::le_fichier_est_un_jpeg_de_512_sur_384_a_80_dpi() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("recap.jpg"));
    QString raison;
    QVERIFY2(ecrire_graphique_recap(dessiner_graphique_recap(partie_avec({{3, 4}}, {{-7, 2}})), chemin, &raison),
             qPrintable(raison));

    QImageReader lecteur(chemin);
    QCOMPARE(lecteur.format(), QByteArray("jpeg"));
    QCOMPARE(lecteur.size(), QSize(512, 384));

    // JFIF APP0 right after the start-of-image marker: units 1 (dots per
    // inch) at byte 13, then the horizontal and vertical densities.
    const QByteArray octets = contenu(chemin);
    QVERIFY(octets.size() > 18);
    QCOMPARE(octets.left(4), QByteArray("\xFF\xD8\xFF\xE0", 4));
    QCOMPARE(octets.mid(6, 5), QByteArray("JFIF\0", 5));
    QCOMPARE(int(quint8(octets[13])), 1);
    QCOMPARE(int(quint8(octets[14])) << 8 | quint8(octets[15]), 80);
    QCOMPARE(int(quint8(octets[16])) << 8 | quint8(octets[17]), 80);
}

void TestGraphiqueRecap::un_encodage_rate_garde_l_ancien_fichier() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("recap.jpg"));
    const QByteArray avant = premier_graphique(chemin);
    QVERIFY(!avant.isEmpty());
    QString raison;

    // An empty image cannot be encoded: the failure comes mid-write.
    raison.clear();
    QVERIFY(!ecrire_graphique_recap(QImage(), chemin, &raison));
    QVERIFY(!raison.trimmed().isEmpty());
    QCOMPARE(contenu(chemin), avant);
    QCOMPARE(entrees(dossier.path()), QStringList{QStringLiteral("recap.jpg")});
}

// The pixel checks below share this mapping with the drawing, so they cannot
// see a flipped or stretched board: checked here on its own.
void TestGraphiqueRecap::la_cible_est_carree_centree_et_y_monte() {
    const QPointF haut_gauche = position_sur_graphique(-25, 25);
    const QPointF bas_droit = position_sur_graphique(25, -25);
    QVERIFY(haut_gauche.x() < bas_droit.x());
    QVERIFY(haut_gauche.y() < bas_droit.y());
    QCOMPARE(bas_droit.x() - haut_gauche.x(), bas_droit.y() - haut_gauche.y());
    QVERIFY(qAbs(position_sur_graphique(0, 0).x() - largeur_graphique / 2.0) <= 1);
    const QRectF trace(haut_gauche, bas_droit);
    // Room left around the frame for the title and the tick labels.
    QVERIFY(trace.top() > 30);
    QVERIFY(trace.left() > 30);
    QVERIFY(trace.bottom() < hauteur_graphique - 20);

    const QRectF legende = cadre_legende();
    QVERIFY(trace.contains(legende));
    QVERIFY(legende.right() < trace.center().x());
    QVERIFY(legende.bottom() < trace.center().y());
}

void TestGraphiqueRecap::chaque_coup_est_a_sa_place_data() {
    QTest::addColumn<QList<Coup>>("coups_joueur");
    QTest::addColumn<QList<Coup>>("coups_ordi");
    QTest::addColumn<int>("x_observe");
    QTest::addColumn<int>("y_observe");
    QTest::addColumn<QColor>("attendue");

    QTest::newRow("player at the centre, on the axes") << QList<Coup>{{0, 0}} << QList<Coup>{} << 0 << 0 << bleu_joueur;
    QTest::newRow("computer at the centre") << QList<Coup>{} << QList<Coup>{{0, 0}} << 0 << 0 << orange_ordi;
    QTest::newRow("player lower right, y upward") << QList<Coup>{{7, -12}} << QList<Coup>{} << 7 << -12 << bleu_joueur;
    QTest::newRow("player on the frame, just off the board (25, 5)")
        << QList<Coup>{{25, 5}} << QList<Coup>{} << 25 << 5 << bleu_joueur;
    QTest::newRow("computer off the board, inside the frame (25, 6)")
        << QList<Coup>{} << QList<Coup>{{25, 6}} << 25 << 6 << orange_ordi;
    QTest::newRow("computer off the board, in the corner (22, 22)")
        << QList<Coup>{} << QList<Coup>{{22, 22}} << 22 << 22 << orange_ordi;
    QTest::newRow("player in the upper-right corner (25, 25)")
        << QList<Coup>{{25, 25}} << QList<Coup>{} << 25 << 25 << bleu_joueur;
    QTest::newRow("computer in the lower-left corner (-25, -25)")
        << QList<Coup>{} << QList<Coup>{{-25, -25}} << -25 << -25 << orange_ordi;
    QTest::newRow("computer on the left frame and the axis (-25, 0)")
        << QList<Coup>{} << QList<Coup>{{-25, 0}} << -25 << 0 << orange_ordi;
    QTest::newRow("a dart's x and y go together")
        << QList<Coup>{{3, 19}, {-9, -4}, {16, 2}} << QList<Coup>{} << -9 << -4 << bleu_joueur;
    QTest::newRow("one dart each, the player's in its place")
        << QList<Coup>{{-6, 11}} << QList<Coup>{{11, -6}} << -6 << 11 << bleu_joueur;
    QTest::newRow("one dart each, the computer's in its place")
        << QList<Coup>{{-6, 11}} << QList<Coup>{{11, -6}} << 11 << -6 << orange_ordi;
    QTest::newRow("player under the legend (-15, 20)")
        << QList<Coup>{{-15, 20}} << QList<Coup>{} << -15 << 20 << bleu_joueur;
    QTest::newRow("computer under the legend (-15, 20)")
        << QList<Coup>{} << QList<Coup>{{-15, 20}} << -15 << 20 << orange_ordi;
    QTest::newRow("same point: the computer's on top")
        << QList<Coup>{{-13, -8}} << QList<Coup>{{-13, -8}} << -13 << -8 << orange_ordi;
}

void TestGraphiqueRecap::chaque_coup_est_a_sa_place() {
    QFETCH(QList<Coup>, coups_joueur);
    QFETCH(QList<Coup>, coups_ordi);
    QFETCH(int, x_observe);
    QFETCH(int, y_observe);
    QFETCH(QColor, attendue);

    const QImage image = dessiner_graphique_recap(partie_avec(coups_joueur, coups_ordi));
    const QColor vue = image.pixelColor(pixel_de(x_observe, y_observe));
    QVERIFY2(proche(vue, attendue), qPrintable(vue.name()));
    // Nothing drawn at the mirrored point: catches swapped or flipped axes.
    if (x_observe != y_observe) {
        const QColor miroir = image.pixelColor(pixel_de(y_observe, x_observe));
        QVERIFY2(!proche(miroir, attendue), qPrintable(miroir.name()));
    }
}

void TestGraphiqueRecap::les_axes_rouges_traversent_tout_le_cadre() {
    const QImage image = dessiner_graphique_recap(EtatPartie{});
    // The centre lines pass over the circles; the legend stays clear of them.
    for (int t = -24; t <= 24; ++t) {
        const QColor sur_vertical = image.pixelColor(pixel_de(0, t));
        QVERIFY2(proche(sur_vertical, rouge_axes),
                 qPrintable(QStringLiteral("x = 0, y = %1 : %2").arg(t).arg(sur_vertical.name())));
        const QColor sur_horizontal = image.pixelColor(pixel_de(t, 0));
        QVERIFY2(proche(sur_horizontal, rouge_axes),
                 qPrintable(QStringLiteral("y = 0, x = %1 : %2").arg(t).arg(sur_horizontal.name())));
    }
}

void TestGraphiqueRecap::les_cercles_et_le_cadre_sont_des_traits_noirs_data() {
    // A point on the line and the direction across it, in board units.
    QTest::addColumn<QPointF>("sur_le_trait");
    QTest::addColumn<QPointF>("en_travers");

    for (const int rayon : {25, 20, 14, 10, 3}) {
        for (const double degres : {35.0, 230.0, 300.0}) {
            const QPointF direction(qCos(qDegreesToRadians(degres)), qSin(qDegreesToRadians(degres)));
            QTest::addRow("cercle de rayon %d a %g degres", rayon, degres) << direction * rayon << direction;
        }
    }
    QTest::newRow("right frame") << QPointF(25, -13) << QPointF(1, 0);
    QTest::newRow("left frame") << QPointF(-25, -13) << QPointF(1, 0);
    QTest::newRow("top frame") << QPointF(13, 25) << QPointF(0, 1);
    QTest::newRow("bottom frame") << QPointF(-13, -25) << QPointF(0, 1);
}

void TestGraphiqueRecap::les_cercles_et_le_cadre_sont_des_traits_noirs() {
    QFETCH(QPointF, sur_le_trait);
    QFETCH(QPointF, en_travers);

    const QImage image = dessiner_graphique_recap(EtatPartie{});
    QVERIFY(trait_noir_pres_de(image, pixel_de(sur_le_trait.x(), sur_le_trait.y())));
    // Thin lines, nothing filled: white a pixel or two away on both sides.
    for (const double cote : {-1.0, 1.0}) {
        const QPointF a_cote = sur_le_trait + en_travers * (cote * 0.5);
        const QColor vue = image.pixelColor(pixel_de(a_cote.x(), a_cote.y()));
        QVERIFY2(proche(vue, Qt::white), qPrintable(vue.name()));
    }
}

void TestGraphiqueRecap::sans_coup_seule_la_legende_est_en_couleur() {
    const QImage image = dessiner_graphique_recap(EtatPartie{});
    const QRect legende = cadre_legende().toAlignedRect();
    int bas_du_bleu = -1;
    int haut_de_l_orange = image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (!bleuatre(c) && !orangee(c)) {
                continue;
            }
            QVERIFY2(legende.contains(x, y), qPrintable(QStringLiteral("(%1, %2) : %3").arg(x).arg(y).arg(c.name())));
            if (bleuatre(c)) {
                bas_du_bleu = std::max(bas_du_bleu, y);
            } else {
                haut_de_l_orange = std::min(haut_de_l_orange, y);
            }
        }
    }
    // Both markers are there, the player's above the computer's.
    QVERIFY(bas_du_bleu >= 0);
    QVERIFY(haut_de_l_orange < image.height());
    QVERIFY(bas_du_bleu < haut_de_l_orange);
}

void TestGraphiqueRecap::le_titre_tient_dans_l_image() {
    const QImage image = dessiner_graphique_recap(EtatPartie{});
    // Above the frame there is only the title.
    const int haut_du_cadre = pixel_de(0, 25).y();
    QRect encre;
    for (int y = 0; y < haut_du_cadre - 1; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                encre |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(encre.width() > 100);
    QVERIFY(encre.height() > 6);
    // Not clipped: clear of every edge, and roughly centred.
    QVERIFY(encre.top() > 0);
    QVERIFY(encre.left() > 0);
    QVERIFY(encre.right() < image.width() - 1);
    QVERIFY(encre.bottom() < haut_du_cadre - 2);
    QVERIFY(qAbs(encre.center().x() - image.width() / 2) < 10);
}

// One face for the chart's texts on every release, from the packages the
// game installs, not the system's stand-in of the day.
void TestGraphiqueRecap::les_textes_sont_en_liberation_sans_data() {
    QTest::addColumn<int>("pixels");
    QTest::newRow("legend and labels") << 11;
    QTest::newRow("title") << 15;
}
void TestGraphiqueRecap::les_textes_sont_en_liberation_sans() {
    QFETCH(int, pixels);
    const QFontInfo face(police_graphique(pixels));
    QCOMPARE(face.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(face.pixelSize(), pixels);
}

QTEST_MAIN(TestGraphiqueRecap)
#include "test_graphique_recap.moc"

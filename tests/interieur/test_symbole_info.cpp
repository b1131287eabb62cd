#include <QPainter>
#include <QtTest>

#include "dossier_jeu.h"
#include "ecrans_attendus.h"
#include "jeu_de_test.h"
#include "ui/menus/menu_principal.h"
#include "ui/symbole_info.h"

// The "info" symbol of the main menu on a screen scaled by 2 (ctest sets
// QT_SCALE_FACTOR): drawn for that scale, not the picture of scale 1 with
// each pixel doubled.
class TestSymboleInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void symbole_net_a_l_echelle_2() {
        constexpr qreal echelle = 2.0;
        DossierJeu dossier;
        ouvrir_menu();
        QPushButton* info = bouton_affiche(QStringLiteral("Crédits"));
        QVERIFY(info);
        QCOMPARE(info->devicePixelRatio(), echelle);

        // Inside the border, in device pixels: the symbol drawn at scale 2
        // on the button's blue, pixel for pixel.
        const QImage bouton = info->grab().toImage();
        const QRect place(QPoint(bordure_bouton, bordure_bouton) * echelle, taille_symbole_info * echelle);
        QImage attendu(place.size(), QImage::Format_ARGB32_Premultiplied);
        attendu.setDevicePixelRatio(echelle);
        attendu.fill(teinte::bleu);
        QPainter(&attendu).drawPixmap(0, 0, symbole_info(echelle));
        QCOMPARE(bouton.copy(place).convertToFormat(QImage::Format_RGB32),
                 attendu.convertToFormat(QImage::Format_RGB32));

        const QImage double_pixels = symbole_info(1.0).toImage().scaled(place.size());
        QVERIFY(symbole_info(echelle).toImage().convertToFormat(double_pixels.format()) != double_pixels);
    }
};

QTEST_MAIN(TestSymboleInfo)
#include "test_symbole_info.moc"

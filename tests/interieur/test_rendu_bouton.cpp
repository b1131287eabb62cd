#include <QtTest>

#include "navigation.h"
#include "rendu_bouton.h"
#include "ui/styles.h"
#include "ui/symbole_info.h"

// The buttons' look, once for every kind the screens use: white on their
// colour, raised by a 4-pixel border; green and sunk in while held. The
// screen tests read each button's colour from its settings.
class TestRenduBouton : public QObject {
    Q_OBJECT

    static QPushButton* bouton(bool image, const QColor& fond) {
        return image ? style_bouton(
                           symbole_info(1.0), taille_symbole_info, [] {}, fond)
                     : style_bouton(
                           QStringLiteral("ZONE A"), 15, 8, 1, [] {}, fond);
    }

private Q_SLOTS:
    // Shown, as a player's window is: a button off screen takes no click.
    void init() {
        menu_fenetre = new QWidget;
        menu_fenetre->show();
    }
    void cleanup() { fermer_fenetre(); }

    void peint_sa_couleur_au_repos_et_tenu_data() {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QColor>("fond");
        QTest::newRow("grey text button") << false << teinte::gris;
        QTest::newRow("red text button (Stop)") << false << teinte::rouge;
        QTest::newRow("blue picture button (info)") << true << teinte::bleu;
    }
    void peint_sa_couleur_au_repos_et_tenu() {
        QFETCH(bool, image);
        QFETCH(QColor, fond);
        QPushButton* b = bouton(image, fond);
        b->show();

        const Peinture repos = peinture(b->grab().toImage());
        QCOMPARE(repos.fond, fond);
        QCOMPARE(repos.encre, teinte::blanc);
        QCOMPARE(repos.bord, bordure_bouton);
        QCOMPARE(repos.relief, QStringLiteral("releve"));

        // Pressed and let go off the button: held meanwhile, clicking nothing.
        QTest::mousePress(b, Qt::LeftButton);
        const Peinture tenu = peinture(b->grab().toImage());
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(tenu.fond, teinte::vert);
        QCOMPARE(tenu.encre, teinte::blanc);
        QCOMPARE(tenu.bord, bordure_bouton);
        QCOMPARE(tenu.relief, QStringLiteral("enfonce"));
    }
};

QTEST_MAIN(TestRenduBouton)
#include "test_rendu_bouton.moc"

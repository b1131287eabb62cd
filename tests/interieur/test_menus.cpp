/*
 * Checks the menu screens in two data-driven tests, each working on a window held by a local
 * MenuOuvert. The first follows a list of button labels with parcourir, then compares the screen
 * reached with an expected Ecran and checks its layout. The second grabs the image of a two-line
 * button and inspects its border pixels. Each test takes its rows from the slot of the same name
 * ending in _data, which Qt Test runs beforehand.
 */
#include <QtTest>

#include "ecrans_attendus.h"
#include "jeu_de_test.h"
#include "ui/menus/menu_principal.h"

namespace {

Ecran credits() {
    // Six lines, the fifth empty, seven lines high, without accents.
    const QString texte = QStringLiteral(
        "Jeu flechettes Zelk\nCree par l'equipe Zelk\nPolice : Aldo the Apache\nFait avec Qt et C++\n\n"
        "Version " ZELK_VERSION);
    return {QStringLiteral("Crédits"),
            false,
            {attendu::panneau(QStringLiteral("Credits"), 40, 19, 0, {170, 40}),
             attendu::panneau(texte, 20, 26, 7, {170, 160}),
             attendu::bouton(QStringLiteral("RETOUR"), 30, 8, 1, {100, 460})}};
}

}  // namespace

// The menu screens, reached by real clicks from a freshly opened window.
class TestMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }

    void ecran_atteint_par_clics_data() {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<Ecran>("ecran");

        // An empty click list presses nothing, so this row checks the starting screen itself.
        QTest::newRow("main menu") << QStringList{} << attendu::menu();
        QTest::newRow("credits") << QStringList{"Crédits"} << credits();
        QTest::newRow("credits, RETOUR") << QStringList{"Crédits", "RETOUR"} << attendu::menu();
        QTest::newRow("mode choice") << QStringList{"JOUER"} << attendu::choix_du_mode();
        QTest::newRow("mode choice, RETOUR") << QStringList{"JOUER", "RETOUR"} << attendu::menu();
        QTest::newRow("turn limit") << QStringList{"JOUER", attendu::mode_defini} << attendu::nb_tours();
        QTest::newRow("turn limit, RETOUR: the main menu, not the mode choice")
            << QStringList{"JOUER", attendu::mode_defini, "RETOUR"} << attendu::menu();
    }
    void ecran_atteint_par_clics() {
        // QFETCH looks a column up by the variable's name, so both names must match the strings
        // given to addColumn.
        QFETCH(QStringList, clics);
        QFETCH(Ecran, ecran);
        const MenuOuvert menu;

        VERIFIE(parcourir(clics));

        VERIFIE(verifier_ecran(ecran));
        verifier_disposition();
    }

    // Two lines in a button one line high: the text is cut at the inside of
    // the border, so each row of the border keeps one colour along the top
    // and the bottom, at rest and held down.
    void bouton_a_deux_lignes_garde_son_bord_entier_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("tenu");
        for (const QString& texte : {attendu::mode_defini, attendu::mode_infini}) {
            // Works on a copy, since replace changes the string in place; "A\nB" gives the row
            // name "A B", while the button is still looked up by its two-line text.
            const QString nom = QString(texte).replace(QLatin1Char('\n'), QLatin1Char(' '));
            QTest::addRow("%s, at rest", qPrintable(nom)) << texte << false;
            QTest::addRow("%s, held down", qPrintable(nom)) << texte << true;
        }
    }
    void bouton_a_deux_lignes_garde_son_bord_entier() {
        QFETCH(QString, texte);
        QFETCH(bool, tenu);
        const MenuOuvert menu;
        VERIFIE(parcourir({"JOUER"}));
        QPushButton* bouton = bouton_affiche(texte);
        QVERIFY(bouton);

        if (tenu) {
            QTest::mousePress(bouton, Qt::LeftButton);
        }
        // Taken before the release, so that the held row captures the pressed look.
        const QImage image = bouton->grab().toImage();
        if (tenu) {
            QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(-5, -5));  // off the button: no click
        }

        for (int rang = 0; rang < bordure_bouton; ++rang) {
            // Pairs each top row with its mirror at the bottom: in an image 40 pixels high, rang 1
            // reads rows 1 and 38.
            for (const int y : {rang, image.height() - 1 - rang}) {
                const QRgb bord = image.pixel(bordure_bouton, y);
                // Leaves out the corner columns, which the side borders share; the row's first
                // pixel past the left border is the reference.
                for (int x = bordure_bouton; x < image.width() - bordure_bouton; ++x) {
                    QVERIFY2(image.pixel(x, y) == bord,
                             qPrintable(QStringLiteral("(%1, %2): %3 on a border of %4")
                                            .arg(x)
                                            .arg(y)
                                            .arg(QColor(image.pixel(x, y)).name(), QColor(bord).name())));
                }
            }
        }
    }
};

// The class is declared in a .cpp file, so its moc output must be included here, after it.
QTEST_MAIN(TestMenus)
#include "test_menus.moc"

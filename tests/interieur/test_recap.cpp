#include <QBuffer>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QImageReader>
#include <QThread>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "disque_plein.h"
#include "dossier_jeu.h"
#include "ecrans_attendus.h"
#include "fichiers.h"
#include "images/images.h"
#include "images_piegees.h"
#include "jeu_de_test.h"
#include "match/moteur.h"
#include "recap/graphique_recap.h"
#include "recap/recap.h"
#include "ui/menus/menu_principal.h"

// Lets the "etat" column carry a whole match record through Qt's meta-type system.
Q_DECLARE_METATYPE(EtatPartie)

namespace {

// A chart's bytes as the game encodes it, to compare with a file's.
QByteArray jpeg_du_graphique(const QImage& graphique) {
    // The buffer writes into this array through a pointer, so the array is declared first and is
    // destroyed after it.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    encoder_graphique_recap(graphique, tampon, nullptr);
    return octets;
}

// A relative path, resolved against the current folder each time it is used.
const QString chemin_graphique = QStringLiteral("img/recap.jpg");

// The coordinates are paired by index: x {0, 5} with y {0, 5} means throws at (0, 0) and (5, 5),
// so both lists of a side need the same length. The fields not set here keep the defaults of
// EtatPartie.
EtatPartie partie(int points_joueur, int points_ordinateur, std::vector<int> x_joueur, std::vector<int> y_joueur,
                  std::vector<int> x_ordi, std::vector<int> y_ordi) {
    EtatPartie etat;
    etat.points_joueur = points_joueur;
    etat.points_ordinateur = points_ordinateur;
    etat.tab_x_joueur = std::move(x_joueur);
    etat.tab_y_joueur = std::move(y_joueur);
    etat.tab_x_ordi = std::move(x_ordi);
    etat.tab_y_ordi = std::move(y_ordi);
    return etat;
}

// The recap's panels and button, over the given lines for its pictures.
QStringList recap_attendu(const QStringList& images, int points_joueur, int points_ordinateur) {
    using namespace attendu;
    const Ecran haut{titre::jeu, true, {}};
    QStringList lignes{decrire(haut).first(), QStringLiteral("fond photo 800x600 @0,0 centre")};
    lignes << images;
    lignes
        << decrire(panneau(QStringLiteral("Recap de la partie"), 40, 19, 0, {170, 40}))
        << decrire(panneau(
               QStringLiteral("Score final :\nJoueur : %1\nOrdinateur : %2").arg(points_joueur).arg(points_ordinateur),
               20, 15, 3, {25, 250}))
        << decrire(bouton(QStringLiteral("Menu"), 15, 6, 1, {715, 540}));
    return lignes;
}

// Place and size are written out rather than built from largeur_graphique and hauteur_graphique,
// so that a change to either shows up as a failure.
const QString graphique_montre = QStringLiteral("fond autre image 512x384 @250,135");

// In the chart's place when it could not be written or read back.
QString graphique_absent() {
    return decrire(attendu::panneau(QStringLiteral("Le graphique n'a pas pu\netre affiche"), 20, 22, 2, {360, 280}));
}

// The label of the chart's size that shows it, if any.
QLabel* label_graphique() {
    // Recognised by size alone, the first match winning: another label of the same size placed
    // earlier would be taken for the chart.
    for (QWidget* widget : enfants_fenetre()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label != nullptr && label->size() == QSize(largeur_graphique, hauteur_graphique)) {
            return label;
        }
    }
    return nullptr;
}

// The picture the recap shows.
QImage graphique_affiche() {
    // With no such label the result is a null image, which differs from the file's picture, so a
    // comparison fails instead of following a null pointer.
    const QLabel* label = label_graphique();
    return label != nullptr ? label->pixmap().toImage() : QImage();
}

// Uses thresholds because JPEG shifts colours slightly: a pure blue still passes after such a
// drift, while white fails on its red and black on its blue.
bool bleu_a(const QImage& image, QPoint point) {
    const QColor c = image.pixelColor(point);
    return c.blue() > 150 && c.red() < 100 && c.green() < 100;
}

}  // namespace

class TestRecap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }
    void cleanup() { fermer_fenetre(); }

    void score_et_graphique_data() {
        QTest::addColumn<EtatPartie>("etat");
        QTest::addColumn<int>("points_joueur");
        QTest::addColumn<int>("points_ordinateur");
        QTest::newRow("won at 0 against 12") << partie(0, 12, {0, 5}, {0, 5}, {-20, 3}, {4, 3}) << 0 << 12;
        QTest::newRow("stopped before the first throw") << partie(50, 50, {}, {}, {}, {}) << 50 << 50;
    }
    void score_et_graphique() {
        QFETCH(EtatPartie, etat);
        QFETCH(int, points_joueur);
        QFETCH(int, points_ordinateur);
        const MenuOuvert menu;
        etat_partie = etat;

        recap();

        VERIFIE(verifier_disposition());
        vider_suppressions();
        QCOMPARE(decrire_fenetre(), recap_attendu({graphique_montre}, points_joueur, points_ordinateur));
        const QImage fichier = lire_image(chemin_graphique, contenu(chemin_graphique)).toImage();
        QCOMPARE(fichier.size(), QSize(largeur_graphique, hauteur_graphique));
        QCOMPARE(graphique_affiche().convertToFormat(QImage::Format_RGB32),
                 fichier.convertToFormat(QImage::Format_RGB32));
    }

    // Shown as written: the fast transform that serves the backgrounds would
    // move the discs' edges by tens of levels.
    void graphique_relu_exactement() {
        const MenuOuvert menu;
        etat_partie = partie(0, 12, {0, 5, 12}, {0, 5, -7}, {-20, 3}, {4, 3});

        recap();

        const auto decode = [](int qualite) {
            QImageReader lecteur(chemin_graphique);
            // When Qt reads a JPEG, the quality selects the decoding: below 50 the fast transform,
            // from 50 up the accurate one. 49 and 100 therefore give one of each.
            lecteur.setQuality(qualite);
            return lecteur.read().convertToFormat(QImage::Format_RGB32);
        };
        const QImage exact = decode(100);
        QVERIFY(decode(49) != exact);  // the two transforms do differ on this chart
        QCOMPARE(graphique_affiche().convertToFormat(QImage::Format_RGB32), exact);
    }

    // On the screen the test runs on, which ctest makes once more a screen
    // scaled by 2: the chart in the same place and size, drawn at the
    // screen's own ratio there, the file's picture as before on a plain
    // screen; the file as ever either way.
    void graphique_a_l_echelle_de_l_ecran_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels_montres");
        QTest::newRow("plain screen: the picture read back, unchanged") << 1.0 << QSize(512, 384);
        QTest::newRow("screen scaled by 2: drawn in twice the pixels each way") << 2.0 << QSize(1024, 768);
    }
    void graphique_a_l_echelle_de_l_ecran() {
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels_montres);
        if (qGuiApp->devicePixelRatio() != ratio) {
            QSKIP("for a screen of another ratio");
        }
        DossierJeu dossier;
        ouvrir_menu();
        etat_partie = partie(0, 12, {0, 5, 12}, {0, 5, -7}, {-20, 3}, {4, 3});

        recap();

        QLabel* label = label_graphique();
        QVERIFY(label != nullptr);
        QCOMPARE(label->pos(), QPoint(250, 135));
        QCOMPARE(label->pixmap().devicePixelRatio(), ratio);
        QCOMPARE(label->pixmap().size(), pixels_montres);
        const QImage fichier = lire_image(chemin_graphique, contenu(chemin_graphique)).toImage();
        QCOMPARE(fichier.size(), QSize(largeur_graphique, hauteur_graphique));
        QCOMPARE(qRound(fichier.dotsPerMeterX() * 0.0254), 80);
        QCOMPARE(qRound(fichier.dotsPerMeterY() * 0.0254), 80);
        const QImage attendu = ratio == 1 ? fichier : dessiner_graphique_recap(etat_partie, ratio);
        // What the screen gets of the label, in its own pixels.
        QCOMPARE(label->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 attendu.convertToFormat(QImage::Format_RGB32));
    }

    void deuxieme_partie_remplace_le_graphique() {
        const MenuOuvert menu;
        const QPoint premier_coup = position_sur_graphique(12, 12).toPoint();
        // One throw at (12, 12), then one at (-12, -12) in the second match: a blue disc left at
        // the first place would mean the old chart was kept or drawn over.
        etat_partie = partie(40, 50, {12}, {12}, {}, {});
        recap();
        QVERIFY(bleu_a(QImage(chemin_graphique), premier_coup));

        VERIFIE(parcourir({"Menu"}));
        etat_partie = partie(40, 50, {-12}, {-12}, {}, {});
        recap();

        const QImage fichier(chemin_graphique);
        QVERIFY(!bleu_a(fichier, premier_coup));
        QVERIFY(bleu_a(fichier, position_sur_graphique(-12, -12).toPoint()));
        // Checked apart from the file, because a picture kept from the first recap would only show
        // here.
        QVERIFY(bleu_a(graphique_affiche(), position_sur_graphique(-12, -12).toPoint()));
    }

    void graphique_remplace_pendant_la_pause_data() {
        QTest::addColumn<QByteArray>("remplacant");
        QTest::newRow("a 46-byte PNG whose text chunk claims 2 GiB") << png_bloc_annoncant("tEXt");
        QTest::newRow("a JPEG of 16 px whose header claims 5790 px") << jpeg_annoncant({5790, 5790});
        QTest::newRow("another match's chart, as the game writes it")
            << jpeg_du_graphique(dessiner_graphique_recap(partie(50, 50, {3}, {3}, {-9}, {4})));
    }
    // A file put in the chart's place during the pause is not this match's
    // chart: it is not decoded, and the screen says the chart cannot be
    // shown, beside the score and the way back.
    void graphique_remplace_pendant_la_pause() {
        QFETCH(QByteArray, remplacant);
        const MenuOuvert menu;
        etat_partie = partie(0, 12, {1}, {1}, {2}, {2});
        const auto pause_des_tests = pause_recap;
        pause_recap = std::chrono::seconds{1};
        // Waits for the chart to be written, then puts the other file in its
        // place as a rename does, while the recap pauses.
        std::thread remplacement([&remplacant] {
            const QDeadlineTimer limite(10000);
            while (!QFile::exists(chemin_graphique) && !limite.hasExpired()) {
                QThread::msleep(1);
            }
            const QString a_cote = chemin_graphique + QStringLiteral(".remplacant");
            if (ecrire(a_cote, remplacant)) {
                std::rename(qPrintable(a_cote), qPrintable(chemin_graphique));
            }
        });
        QTest::ignoreMessage(QtWarningMsg, "Image img/recap.jpg illisible : pas le fichier ecrit");
        recap();
        remplacement.join();
        pause_recap = pause_des_tests;

        vider_suppressions();
        QCOMPARE(decrire_fenetre(), recap_attendu({graphique_absent()}, 0, 12));
        QCOMPARE(contenu(chemin_graphique), remplacant);
    }

    void graphique_impossible_laisse_le_score_et_le_menu_data() {
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<bool>("dossier_img");
        QTest::newRow("img/ missing") << QStringList{} << false;
        QTest::newRow("img/recap.jpg cannot be replaced") << QStringList{"bg.jpg", "bg2.jpg", "logo.ico"} << true;
    }
    void graphique_impossible_laisse_le_score_et_le_menu() {
        QFETCH(QStringList, images);
        QFETCH(bool, dossier_img);
        DossierJeu dossier(images);
        if (dossier_img) {
            // A folder where the chart should go: no rename can replace it, even as root.
            QVERIFY(QDir().mkpath(chemin_graphique));
        } else {
            QVERIFY(QDir(QStringLiteral("img")).removeRecursively());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Image img/.* illisible"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Image img/.* illisible"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Image img/.* illisible"));
        }
        ouvrir_menu();
        etat_partie = partie(0, 12, {1}, {1}, {2}, {2});

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Graphique img/recap.jpg non enregistre : .+"));
        recap();

        vider_suppressions();
        QStringList attendues = recap_attendu({graphique_absent()}, 0, 12);
        if (!dossier_img) {
            attendues[0] = attendues[1];  // two missing pictures look alike
        }
        QCOMPARE(decrire_fenetre(), attendues);
        VERIFIE(verifier_disposition());

        const QWidget* ancienne = menu_fenetre;
        // Pictures still missing, already said: nothing more.
        QTest::failOnWarning(QRegularExpression("^Image img/.* illisible"));
        VERIFIE(parcourir({"Menu"}));
        QVERIFY(menu_fenetre != ancienne);
        QCOMPARE(menu_fenetre->windowTitle(), titre::menu);
        QVERIFY(bouton_affiche(QStringLiteral("JOUER")) != nullptr);
    }

    // The disk fills up on the chart's last byte: the recap says so, with
    // the system's reason, and the previous chart stays whole.
    void disque_plein_garde_le_graphique_precedent() {
        const MenuOuvert menu;
        etat_partie = partie(40, 50, {12}, {12}, {}, {});
        recap();
        const QByteArray precedent = contenu(chemin_graphique);
        QVERIFY(!precedent.isEmpty());
        VERIFIE(parcourir({"Menu"}));

        etat_partie = partie(0, 12, {-12}, {-12}, {3}, {3});
        // The chart is encoded in memory from the same record that recap() will draw, to learn its
        // exact size. A limit one byte below lets everything through but the end, so a check made
        // only when the file is opened would miss the failure.
        const qsizetype taille = jpeg_du_graphique(dessiner_graphique_recap(etat_partie)).size();
        // EFBIG is the system's error for a file that grows past its allowed size, so its text is
        // the reason expected here.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Graphique img/recap.jpg non enregistre : ") +
                                                      raison_systeme(EFBIG)));
        {
            // The block ends the life of the limit before the checks, so that it covers recap()
            // alone.
            const DisquePlein disque(taille - 1);
            recap();
        }

        vider_suppressions();
        QCOMPARE(decrire_fenetre(), recap_attendu({graphique_absent()}, 0, 12));
        // Compared byte for byte: a file cut short or partly overwritten would differ from the
        // chart of the first match.
        QCOMPARE(contenu(chemin_graphique), precedent);
    }

    void recap_depuis_la_fin_puis_menu_centre() {
        const MenuOuvert menu;
        // Without this move, the last check could pass even if nothing put the window back in its
        // place.
        menu_fenetre->move(5, 7);  // the player moved the window

        // The one test that reaches the recap by its button rather than by calling recap(). "Stop"
        // comes before a throw, hence 50 for both sides.
        VERIFIE(parcourir({"JOUER", "NB. DE TOURS\nINFINI", "Stop", "RECAP"}));
        QCOMPARE(decrire_fenetre(), recap_attendu({graphique_montre}, 50, 50));

        VERIFIE(parcourir({"Menu"}));
        VERIFIE(verifier_ecran(attendu::menu()));
        QCOMPARE(menu_fenetre->pos(), position_fenetre(QGuiApplication::primaryScreen()->size()));
    }
};

// The tests create widgets, so they need the full application object that this macro builds.
QTEST_MAIN(TestRecap)
#include "test_recap.moc"

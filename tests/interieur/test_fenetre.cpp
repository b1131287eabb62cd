#include <QFontDatabase>
#include <QScreen>
#include <QtTest>
#include <optional>

#include "dossier_jeu.h"
#include "ecrans_attendus.h"
#include "fabrique_ico.h"
#include "fichiers.h"
#include "image_abimee.h"
#include "images/images.h"
#include "images/lecture_ico.h"
#include "jeu_de_test.h"
#include "match/moteur.h"
#include "tirage_scripte.h"
#include "ui/menus/menu_principal.h"

namespace {

QPoint centre_ecran() { return position_fenetre(QGuiApplication::primaryScreen()->size()); }

QImage image_originale(const QString& nom) { return fond_decode(QStringLiteral(ZELK_IMG_DIR "/") + nom); }

QList<int> cotes(const QIcon& icone) {
    QList<int> cotes;
    for (const QSize taille : icone.availableSizes()) {
        cotes << taille.width();
    }
    std::sort(cotes.begin(), cotes.end());
    return cotes;
}

// A square icon as Qt's own writer makes it: one bitmap entry.
QByteArray ico_de_qt(int cote) {
    QImage carre(cote, cote, QImage::Format_ARGB32);
    carre.fill(Qt::red);
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    carre.save(&tampon, "ico");
    return octets;
}

QImage image_du_fond() {
    auto* fond = qobject_cast<QLabel*>(enfants_fenetre().constFirst());
    return fond != nullptr ? fond->pixmap().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// Puts a copy of one of the game's pictures in place of a file of img/.
void remplacer(const MenuOuvert& menu, const QString& nom, const QString& par) {
    QFile::remove(menu.chemin(QStringLiteral("img/") + nom));
    QVERIFY(QFile::copy(QStringLiteral(ZELK_IMG_DIR "/") + par, menu.chemin(QStringLiteral("img/") + nom)));
}

struct Etape {
    QString clic;
    QStringList lectures;  // the pictures that the step reads
    std::optional<Ecran> ecran;
};

}  // namespace

class TestFenetre : public QObject {
    Q_OBJECT

    TirageScripte tirage;

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }

    void init() { nouveau_tirage(tirage); }

    void cleanup() { fermer_fenetre(); }

    void position_centree_jamais_ramenee_data() {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<QPoint>("coin");
        QTest::newRow("965 x 767: 82.5, 83.5") << QSize(965, 767) << QPoint(82, 83);
        QTest::newRow("966 x 768") << QSize(966, 768) << QPoint(83, 84);
        QTest::newRow("799 x 599: -0.5 toward zero") << QSize(799, 599) << QPoint(0, 0);
        QTest::newRow("699 x 499: negative, not clamped") << QSize(699, 499) << QPoint(-50, -50);
    }
    void position_centree_jamais_ramenee() {
        QFETCH(QSize, ecran);
        QFETCH(QPoint, coin);
        QCOMPARE(position_fenetre(ecran), coin);
    }

    void retours_repetes_rouvrent_une_seule_fenetre_centree() {
        const MenuOuvert menu;
        const qsizetype widgets_du_menu = QApplication::allWidgets().size();
        QCOMPARE(menu_fenetre->pos(), centre_ecran());
        QCOMPARE(menu_fenetre->minimumSize(), QSize(800, 600));
        QCOMPARE(menu_fenetre->maximumSize(), QSize(800, 600));
        QVERIFY(!menu_fenetre->windowIcon().isNull());
        menu_fenetre->move(123, 45);  // where the player dragged it

        for (int i = 0; i < 50; ++i) {
            VERIFIE(parcourir({"Crédits", "RETOUR"}));
        }

        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{menu_fenetre});
        QCOMPARE(QApplication::allWidgets().size(), widgets_du_menu);
        QCOMPARE(menu_fenetre->pos(), centre_ecran());
        QCOMPARE(menu_fenetre->minimumSize(), QSize(800, 600));
        QCOMPARE(menu_fenetre->maximumSize(), QSize(800, 600));
        QVERIFY(menu_fenetre->isVisible());
        verifier_ecran(attendu::menu());
    }

    void image_illisible_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<Defaut>("defaut");
        const std::pair<Defaut, const char*> defauts[] = {{Defaut::absente, "missing"},
                                                          {Defaut::dossier, "a folder"},
                                                          {Defaut::boucle, "a link to itself"},
                                                          {Defaut::interdite, "not readable"},
                                                          {Defaut::fifo, "a FIFO, never waited on"},
                                                          {Defaut::appareil, "a device"}};
        for (const char* nom : {"bg.jpg", "bg2.jpg", "logo.ico"}) {
            for (const auto& [defaut, quoi] : defauts) {
                QTest::addRow("%s %s", nom, quoi) << QString::fromLatin1(nom) << defaut;
            }
        }
    }
    // The first read says why, in the system's words, and no later read
    // says it again; every screen is whole, and nothing waits on the file.
    void image_illisible() {
        QFETCH(QString, nom);
        QFETCH(Defaut, defaut);
        if (defaut == Defaut::interdite && geteuid() == 0) {
            QSKIP("root reads a file without read permission");
        }
        DossierJeu dossier;
        const auto fifo = abimer(QStringLiteral("img/") + nom, defaut);
        QVERIFY(fifo == nullptr || fifo->creee());
        tirage.ajouter({0, 23, 25, 25});  // the player's 10, the computer's 0
        QTest::failOnWarning(QRegularExpression(QStringLiteral("illisible")));
        const QRegularExpression ligne(
            QStringLiteral("^Image img/%1 illisible : %2$")
                .arg(QRegularExpression::escape(nom), QRegularExpression::escape(raison_attendue(defaut))));
        bool dite = false;
        const auto prevoir = [&](const QStringList& lectures) {
            if (!dite && lectures.contains(nom)) {
                QTest::ignoreMessage(QtWarningMsg, ligne);
                dite = true;
            }
        };
        const QString bg2 = QStringLiteral("bg2.jpg");
        const QList<Etape> partie{
            {"JOUER", {}, attendu::choix_du_mode()},
            {attendu::mode_defini, {}, attendu::nb_tours()},
            {saisir("2"), {}, attendu::nb_tours("2")},
            {"COMMENCER", {bg2}, attendu::tour(1, 50, 50)},
            {"ZONE B", {bg2}, attendu::resultat("Tu as fait 10 point(s) !\nBien joue !", 50, 26, teinte::vert)},
            {"Suivant", {bg2, bg2, bg2}, attendu::fin("Tu as gagne 40-50 !", teinte::vert)},
            {"RECAP", {bg2}, std::nullopt},
            {"Menu", {"logo.ico", "bg.jpg"}, attendu::menu()},
        };

        prevoir({"logo.ico", "bg.jpg"});
        ouvrir_menu();
        VERIFIE(verifier_ecran(attendu::menu()));
        for (const Etape& etape : partie) {
            prevoir(etape.lectures);
            VERIFIE(parcourir({etape.clic}));
            if (etape.ecran) {
                VERIFIE(verifier_ecran(*etape.ecran));
            }
        }
        QCOMPARE(menu_fenetre->windowIcon().isNull(), nom == "logo.ico");
        QVERIFY(dite);
        QVERIFY2(fifo == nullptr || !fifo->a_du_debloquer(), "the game waited in open() for a writer");
    }

    void image_absente_dite_a_l_ecran_data() {
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<QString>("absente");
        const QStringList au_tour{"JOUER", attendu::mode_infini};
        QTest::newRow("every picture there") << QStringList{"bg.jpg", "bg2.jpg", "logo.ico"} << au_tour << QString();
        QTest::newRow("no menu background, main menu")
            << QStringList{"bg2.jpg", "logo.ico"} << QStringList{} << QStringLiteral("img/bg.jpg");
        QTest::newRow("no menu background, recap")
            << QStringList{"bg2.jpg", "logo.ico"} << au_tour + QStringList{"Stop", "RECAP"}
            << QStringLiteral("img/bg.jpg");
        QTest::newRow("no game background, turn")
            << QStringList{"bg.jpg", "logo.ico"} << au_tour << QStringLiteral("img/bg2.jpg");
    }
    // A picture that cannot be read is named on the screen, with the folder
    // the game was started from, at the foot of the background: under every
    // widget, so the screen's own widgets are as they were.
    void image_absente_dite_a_l_ecran() {
        QFETCH(QStringList, images);
        QFETCH(QStringList, clics);
        QFETCH(QString, absente);
        DossierJeu dossier(images);
        if (!absente.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Image %1 illisible").arg(absente)));
        }
        ouvrir_menu();
        VERIFIE(parcourir(clics));

        QStringList messages;
        for (const QLabel* message : menu_fenetre->findChildren<QLabel*>()) {
            if (message->parentWidget() != menu_fenetre && message->isVisibleTo(menu_fenetre)) {
                messages << message->text();
            }
        }
        const QString attendu = QStringLiteral("Image %1 introuvable ou illisible\nJeu lance depuis : %2")
                                    .arg(absente, QDir::toNativeSeparators(QDir::currentPath()));
        QCOMPARE(messages, absente.isEmpty() ? QStringList{} : QStringList{attendu});
    }

    void fond_opaque_de_la_couleur_de_la_fenetre_data() {
        QTest::addColumn<bool>("plus_petit");
        QTest::newRow("a menu background smaller than the window") << true;
        QTest::newRow("no menu background") << false;
    }
    // On the recap the menu background lies over the game's: around a
    // smaller one, or instead of a missing one, the window's plain colour.
    void fond_opaque_de_la_couleur_de_la_fenetre() {
        QFETCH(bool, plus_petit);
        DossierJeu dossier;
        const QString bg = QStringLiteral("img/bg.jpg");
        if (plus_petit) {
            QImage petit(700, 500, QImage::Format_RGB32);
            petit.fill(Qt::red);
            QVERIFY(petit.save(bg));
        } else {
            QVERIFY(QFile::remove(bg));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Image img/bg.jpg illisible")));
        }
        ouvrir_menu();
        VERIFIE(parcourir({"JOUER", attendu::mode_infini, "Stop", "RECAP"}));

        const QImage vue = menu_fenetre->grab().toImage();
        const QColor uni = menu_fenetre->palette().color(QPalette::Window);
        QCOMPARE(vue.pixelColor(5, 5), uni);  // beyond the smaller picture, under no widget
        const QColor dans_l_image = vue.pixelColor(60, 130);
        if (plus_petit) {
            QVERIFY2(dans_l_image.red() > 200 && dans_l_image.green() < 50, qPrintable(dans_l_image.name()));
        } else {
            QCOMPARE(dans_l_image, uni);
        }
    }

    void fond_de_jeu_relu_a_chaque_ecran_de_jeu() {
        const MenuOuvert menu;
        QCOMPARE(image_du_fond(), image_originale("bg.jpg"));

        VERIFIE(remplacer(menu, "bg.jpg", "bg2.jpg"));
        VERIFIE(parcourir({"JOUER"}));
        QCOMPARE(image_du_fond(), image_originale("bg.jpg"));  // as the window read it
        VERIFIE(parcourir({"RETOUR"}));
        QCOMPARE(image_du_fond(), image_originale("bg2.jpg"));  // a new window reads it again

        VERIFIE(parcourir({"JOUER", attendu::mode_infini}));
        QCOMPARE(image_du_fond(), image_originale("bg2.jpg"));
        VERIFIE(remplacer(menu, "bg2.jpg", "bg.jpg"));
        VERIFIE(parcourir({"Stop"}));
        QCOMPARE(image_du_fond(), image_originale("bg.jpg"));
    }

    void icone_aux_petites_tailles_seulement_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<qreal>("echelle");
        QTest::addColumn<QList<int>>("cotes_de_l_icone");
        QTest::addColumn<QString>("depassement");  // the line said about a bound passed, if any
        const QByteArray logo = contenu_original(QStringLiteral("logo.ico"));
        const QByteArray png16 = png_carre(16, Qt::red);
        QTest::newRow("the game's logo: its small entries") << logo << 1.0 << QList<int>{16, 32, 48, 64} << QString();
        QTest::newRow("the game's logo on a screen scaled by 2: up to 128 px")
            << logo << 2.0 << QList<int>{16, 32, 48, 64, 128} << QString();
        QTest::newRow("large entries only: still an icon") << ico_de_qt(128) << 1.0 << QList<int>{128} << QString();

        QList<EntreeFabriquee> entrees(65535, EntreeFabriquee{32, 1});
        std::fill_n(entrees.begin(), entrees_ico_max, EntreeFabriquee{16, 0});
        QTest::newRow("65535 entries: the first 64 only")
            << fabriquer_ico({png16, png_carre(32, Qt::red)}, entrees) << 1.0 << QList<int>{16}
            << QStringLiteral("65535 entrees, seules les 64 premieres sont lues");
        QTest::newRow("an entry claiming 32 px that decodes to 1000 px: left out")
            << fabriquer_ico({png16, png_carre(1000, Qt::red)}, {{16, 0}, {32, 1}}) << 1.0 << QList<int>{16}
            << QStringLiteral("1 entree(s) de plus de 256 px ignoree(s)");
    }
    void icone_aux_petites_tailles_seulement() {
        QFETCH(QByteArray, fichier);
        QFETCH(qreal, echelle);
        QFETCH(QList<int>, cotes_de_l_icone);
        QFETCH(QString, depassement);
        DossierJeu dossier;
        const QString chemin = QStringLiteral("img/logo.ico");
        QVERIFY(ecrire(chemin, fichier));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Image ")));
        if (!depassement.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Image img/logo.ico : ") + depassement));
        }
        IconeLue icone;
        relire_icone(icone, chemin, echelle);
        QCOMPARE(cotes(icone.image), cotes_de_l_icone);
    }

    // The window's own icon on the screen the test runs on: ctest runs this
    // once more with QT_SCALE_FACTOR=2.
    void icone_de_la_fenetre_a_l_echelle_de_l_ecran() {
        const QMap<qreal, QList<int>> attendues{{1.0, {16, 32, 48, 64}}, {2.0, {16, 32, 48, 64, 128}}};
        const qreal echelle = qGuiApp->devicePixelRatio();
        QVERIFY2(attendues.contains(echelle), qPrintable(QString::number(echelle)));
        const MenuOuvert menu;
        QCOMPARE(cotes(menu_fenetre->windowIcon()), attendues[echelle]);
    }

    // The game's face where it is installed, else the narrow face; where
    // neither is (ctest runs this again with a monospaced face alone), the
    // system's face narrowed, and the game says so once.
    void police_de_secours_etroite() {
        const QString jeu = QStringLiteral("Aldo the Apache");
        const QString etroite = QStringLiteral("Liberation Sans Narrow");
        const bool aucune = !QFontDatabase::hasFamily(jeu) && !QFontDatabase::hasFamily(etroite);
        const QRegularExpression annonce(
            QStringLiteral("^Ni Aldo the Apache ni Liberation Sans Narrow n'est installee"));
        if (aucune) {
            QTest::ignoreMessage(QtWarningMsg, annonce);
        }
        QTest::failOnWarning(annonce);
        const QFont police = police_jeu(25);
        const QFont autre = police_jeu(40);
        const QString famille = QFontInfo(police).family();
        if (aucune) {
            QVERIFY2(famille != jeu && famille != etroite, qPrintable(famille));
            QVERIFY2(police.stretch() > 0 && police.stretch() < 100, qPrintable(QString::number(police.stretch())));
            QCOMPARE(autre.stretch(), police.stretch());
        } else {
            QCOMPARE(famille, QFontDatabase::hasFamily(jeu) ? jeu : etroite);
            QCOMPARE(police.stretch(), int(QFont::AnyStretch));
        }
        // A width in digits keeps the narrow face's digit, 0.456 em, on every
        // system (within the rounding of the font's pixel size).
        const qreal em_chiffre = largeur_chiffres(police, 1000) / (1000.0 * QFontInfo(police).pixelSize());
        QVERIFY2(qAbs(em_chiffre - 0.456) < 0.015, qPrintable(QString::number(em_chiffre)));
    }
};

QTEST_MAIN(TestFenetre)
#include "test_fenetre.moc"

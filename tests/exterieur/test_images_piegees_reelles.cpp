// The built game with a crafted file in place of one of its pictures, or
// put in the recap chart's place during its pause: on an Xvfb of its own,
// screen and window both 800 x 600, every screen shows, from the main menu
// through a match to the recap and back, and the game's peak of resident
// memory stays under 90 MiB, where such files took it to hundreds of MiB
// or to 2 GiB.

#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <thread>

#include "dossier_jeu.h"
#include "encodeur_jpeg.h"
#include "fabrique_ico.h"
#include "fichiers.h"
#include "fin_du_jeu.h"
#include "images_piegees.h"
#include "parcours_du_jeu.h"
#include "pic_memoire.h"
#include "serveur_x.h"

namespace {

constexpr int attente_ms = 20000;
constexpr qint64 pic_max = 90 * 1024 * 1024;
// Relative on purpose: each row has its own folder, and the thread's function puts that folder in
// front.
const QString chemin_graphique = QStringLiteral("img/recap.jpg");

// Puts `remplacant` in the chart's place, as a rename does, once the game
// has written the chart: during the recap's pause.
void remplacer_le_graphique(const QString& dossier, const QByteArray& remplacant) {
    // Runs on a thread beside the test, so it polls every millisecond to act soon after the chart
    // appears, and gives up waiting after 20 s.
    const QString chemin = dossier + QLatin1Char('/') + chemin_graphique;
    const QDeadlineTimer limite(attente_ms);
    while (!QFile::exists(chemin) && !limite.hasExpired()) {
        QThread::msleep(1);
    }
    // The new bytes are first written in full beside the chart, in the same folder, so that the
    // rename swaps them in one step and a reader finds either the old file or the whole new one.
    // QFile::rename would not do here, as it refuses to replace an existing file.
    const QString a_cote = chemin + QStringLiteral(".remplacant");
    if (ecrire(a_cote, remplacant)) {
        std::rename(qPrintable(a_cote), qPrintable(chemin));
    }
}

}  // namespace

// One X server serves all the rows, while each row starts a game of its own in jeu_ and has to see
// it ended before the next row can start another.
class TestImagesPiegeesReelles : public QObject {
    Q_OBJECT

    ServeurX serveur_{QSize(800, 600)};
    QProcess jeu_;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(serveur_.erreur().isEmpty(), qPrintable(serveur_.erreur())); }

    void chaque_ecran_sous_90_mio_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<qint64>("taille");  // the file made that long by a hole, when larger
        const QByteArray texte = png_bloc_annoncant("tEXt");
        // 16 texts of 7 MiB come to 112 MiB once inflated, above the limit by themselves.
        const QByteArray textes = png_textes_gonfles(png_carre(16, Qt::red), 16, 7 * 1024 * 1024);
        QTest::newRow("bg.jpg, a 46-byte PNG whose text claims 2 GiB") << QStringLiteral("bg.jpg") << texte << 0LL;
        QTest::newRow("logo.ico, that PNG as its entry")
            << QStringLiteral("logo.ico") << fabriquer_ico({texte}, {{16, 0}}) << 0LL;
        QTest::newRow("logo.ico, 64 entries, each its own copy of it")
            << QStringLiteral("logo.ico") << ico_de_copies(texte, 64, 16) << 0LL;
        QTest::newRow("bg.jpg, a PNG of 16 texts of 7 MiB each") << QStringLiteral("bg.jpg") << textes << 0LL;
        QTest::newRow("logo.ico, that PNG as its entry")
            << QStringLiteral("logo.ico") << fabriquer_ico({textes}, {{16, 0}}) << 0LL;
        // At 4 bytes a pixel, 5790 x 5790 would take 134,096,400 bytes, about 128 MiB, so one full
        // decode at that depth already breaks the limit.
        QTest::newRow("bg.jpg, a 35-byte GIF of 5790 px") << QStringLiteral("bg.jpg") << gif_annoncant(5790) << 0LL;
        QTest::newRow("bg.jpg, a PNG of 5790 px") << QStringLiteral("bg.jpg") << png_gris(5790) << 0LL;
        QTest::newRow("bg.jpg, a PNG of 16 px inflating to 64 MiB")
            << QStringLiteral("bg.jpg") << png_gonfle(16, 64 * 1024 * 1024) << 0LL;
        QTest::newRow("bg2.jpg, CMYK, one scan per component, claiming 5792 px")
            << QStringLiteral("bg2.jpg")
            << jpeg_libjpeg({16, 16}, {CouleursJpeg::cmyk, false, false, true}, {5792, 5792}) << 0LL;
        QTest::newRow("bg.jpg, YCbCr, one scan per component, claiming 5792 px")
            << QStringLiteral("bg.jpg")
            << jpeg_libjpeg({16, 16}, {CouleursJpeg::ycbcr, false, false, true}, {5792, 5792}) << 0LL;
        // qint64 comes first so that the whole product is computed in 64 bits: 4,294,967,296 does
        // not fit an int.
        QTest::newRow("bg.jpg, FF D8 and a hole of 4 GiB")
            << QStringLiteral("bg.jpg") << QByteArrayLiteral("\xFF\xD8") << qint64{4} * 1024 * 1024 * 1024;
        QTest::newRow("recap.jpg replaced during the pause by the 46-byte PNG")
            << QStringLiteral("recap.jpg") << texte << 0LL;
        QTest::newRow("recap.jpg replaced during the pause by a JPEG claiming 5790 px")
            << QStringLiteral("recap.jpg") << jpeg_annoncant({5790, 5790}) << 0LL;
    }
    void chaque_ecran_sous_90_mio() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, fichier);
        QFETCH(qint64, taille);
        DossierJeu dossier;
        const bool graphique = nom == QStringLiteral("recap.jpg");
        if (!graphique) {
            const QString chemin = QStringLiteral("img/") + nom;
            QVERIFY(ecrire(chemin, fichier));
            // A taille of 0 leaves the file as written. Only the 4 GiB row, larger than its 2
            // bytes, goes on to the resize.
            QVERIFY(taille <= fichier.size() || QFile::resize(chemin, taille));
        }
        demarrer_jeu(jeu_, serveur_, dossier.chemin(QStringLiteral(".")));
        // A failed check inside a helper returns from that helper only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(!serveur_.attendre_fenetre(titre::menu, attente_ms).isEmpty());
        jouer_jusqu_a_la_fin(serveur_, attente_ms);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Started before the click that leads to the recap, so that it is already watching when
        // the chart is written.
        std::thread remplacement;
        if (graphique) {
            remplacement = std::thread(remplacer_le_graphique, dossier.chemin(QStringLiteral(".")), fichier);
        }
        QVERIFY(serveur_.cliquer(clic::suivant_ou_recap));
        // Kept in a variable and checked after the join: a return in between would destroy a
        // thread still joinable, which terminates the program.
        const bool recap_montre = serveur_.attendre_couleur(score_du_recap, teinte::gris);
        if (remplacement.joinable()) {
            remplacement.join();
        }
        QVERIFY2(recap_montre, "le recap ne s'est pas affiche");
        QVERIFY(serveur_.cliquer(clic::menu_du_recap));
        const QString menu_principal = serveur_.attendre_fenetre(titre::menu, attente_ms);
        QVERIFY(!menu_principal.isEmpty());

        // Read while the game still runs, since its process id is of no use afterwards, and after
        // the return to the menu, so that the peak covers the screens before it. A peak of 0 fails
        // too, and so does exactly 90 MiB.
        const qint64 pic = pic_memoire(QString::number(jeu_.processId()));
        QVERIFY2(pic > 0 && pic < pic_max, qPrintable(QStringLiteral("%1 MiB").arg(pic / (1024 * 1024))));
        QVERIFY(serveur_.demander_fermeture(menu_principal));
        verifier_fin_du_jeu(jeu_, attente_ms);
    }

    // Qt Test calls this after each row, failed ones included, so a game left running by an early
    // return does not outlive its row.
    void cleanup() { arreter_jeu(jeu_); }
};

QTEST_GUILESS_MAIN(TestImagesPiegeesReelles)
#include "test_images_piegees_reelles.moc"

/*
 * Drives the game's own menus by simulated clicks and compares what they show, and what they warn
 * of, with the files under img/. A test that opens the game creates its DossierJeu first, puts the
 * picture files in the state it needs, calls ouvrir_menu and then walks the screens with
 * parcourir. The helpers then look at the shared window and backgrounds through menu_fenetre,
 * photo() and photo2(), so each test depends on the screens already visited. The comparison with
 * Qt's icon reader needs no window and works on bytes in memory.
 */
#include <QBuffer>
#include <QImageReader>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#include "dossier_jeu.h"
#include "ecrans_attendus.h"
#include "fabrique_ico.h"
#include "fichiers.h"
#include "images/lecture_ico.h"
#include "jeu_de_test.h"
#include "ui/menus/menu_principal.h"

enum class Changement { aucun, reecrit_meme_taille, remplace_meme_taille_et_date, reecrit_date_remise };
// Lets QtTest carry the enum in a data column. The macro has to stand at global scope, which is
// why it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Changement)

namespace {

// Sets access and modification time alike, to the nanosecond. A failing QCOMPARE returns from this
// helper only, so callers wrap the call in VERIFIE.
void dater(const QString& chemin, timespec quand) {
    const timespec dates[2] = {quand, quand};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), dates, 0), 0);
}

// Two different pictures for one file of img/, of one size in bytes: both
// formats ignore what follows the picture's end.
std::pair<QByteArray, QByteArray> deux_versions(const QString& nom) {
    QByteArray premiere = contenu_original(nom);
    // A background borrows the other background's picture; the icon, which has no such twin,
    // becomes a single green 16 px entry.
    QByteArray seconde =
        nom == QStringLiteral("logo.ico")
            ? fabriquer_ico({png_carre(16, Qt::green)}, {{16, 0}})
            : contenu_original(nom == QStringLiteral("bg.jpg") ? QStringLiteral("bg2.jpg") : QStringLiteral("bg.jpg"));
    // Pads the shorter file with zeros: with 1000 and 1400 bytes, the first gains 400 and the
    // second none.
    const qsizetype taille = std::max(premiere.size(), seconde.size());
    premiere.append(taille - premiere.size(), '\0');
    seconde.append(taille - seconde.size(), '\0');
    return {premiere, seconde};
}

// What shows the picture of img/`nom`: its cache key tells one decode from
// another; the icon by its 16 px entry.
qint64 cle_affichee(const QString& nom) {
    return nom == QStringLiteral("logo.ico") ? menu_fenetre->windowIcon().cacheKey()
           : nom == QStringLiteral("bg.jpg") ? photo().cacheKey()
                                             : photo2().cacheKey();
}

// QImage equality also requires equal formats, hence the conversion to RGB32, which
// image_du_fichier must return too.
QImage image_affichee(const QString& nom) {
    const QPixmap image = nom == QStringLiteral("logo.ico") ? menu_fenetre->windowIcon().pixmap(16)
                          : nom == QStringLiteral("bg.jpg") ? photo()
                                                            : photo2();
    return image.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage image_du_fichier(const QString& nom) {
    const QString chemin = QStringLiteral("img/") + nom;
    if (nom != QStringLiteral("logo.ico")) {
        return fond_decode(chemin);
    }
    // A fresh IconeLue holds nothing of an earlier reading, so the result comes from the file as
    // it is now.
    IconeLue icone;
    relire_icone(icone, chemin, 1);
    return icone.image.pixmap(16).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// How often the game reads its pictures again, and what it says of them.
class TestImages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }
    // Runs after each data row, even a failed one, once that row's local DossierJeu is already
    // destroyed.
    void cleanup() { fermer_fenetre(); }

    void image_relue_seulement_si_son_fichier_a_change_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<Changement>("changement");
        QTest::addColumn<bool>("relue");
        // Three files by four changes give twelve rows.
        for (const char* nom : {"bg.jpg", "bg2.jpg", "logo.ico"}) {
            QTest::addRow("%s untouched: not decoded again", nom)
                << QString::fromLatin1(nom) << Changement::aucun << false;
            QTest::addRow("%s rewritten in place, same size: new time", nom)
                << QString::fromLatin1(nom) << Changement::reecrit_meme_taille << true;
            QTest::addRow("%s replaced, same size and time: new inode", nom)
                << QString::fromLatin1(nom) << Changement::remplace_meme_taille_et_date << true;
            QTest::addRow("%s rewritten in place, time put back: new size", nom)
                << QString::fromLatin1(nom) << Changement::reecrit_date_remise << true;
        }
    }
    // The game background on the next game screen, the menu background and
    // the icon in the next window: decoded again when, and only when, the
    // file is another one; then the new picture shows.
    void image_relue_seulement_si_son_fichier_a_change() {
        QFETCH(QString, nom);
        QFETCH(Changement, changement);
        QFETCH(bool, relue);
        DossierJeu dossier;
        const QString chemin = QStringLiteral("img/") + nom;
        const auto [premiere, seconde] = deux_versions(nom);
        QVERIFY(ecrire(chemin, premiere));
        // A time long past, so that a later write, stamped with the current time, is sure to
        // differ even where file times are coarse.
        const timespec autrefois{1'000'000'000, 123'456'789};
        VERIFIE(dater(chemin, autrefois));
        const bool fond_de_jeu = nom == QStringLiteral("bg2.jpg");
        ouvrir_menu();
        // The menu already shows bg.jpg and the icon, so their click list is empty; bg2.jpg needs
        // a game to be started.
        VERIFIE(parcourir(fond_de_jeu ? QStringList{"JOUER", attendu::mode_infini} : QStringList{}));
        const qint64 avant = cle_affichee(nom);

        switch (changement) {
            case Changement::aucun:
                break;
            case Changement::reecrit_meme_taille:
                QVERIFY(ecrire(chemin, seconde));
                break;
            case Changement::remplace_meme_taille_et_date: {
                // The new file is written while the old one still exists, so the two cannot share
                // an inode number. It is dated before the rename, which keeps its time and inode.
                const QString nouveau = chemin + QStringLiteral(".nouveau");
                QVERIFY(ecrire(nouveau, seconde));
                VERIFIE(dater(nouveau, autrefois));
                QCOMPARE(std::rename(QFile::encodeName(nouveau).constData(), QFile::encodeName(chemin).constData()), 0);
                break;
            }
            case Changement::reecrit_date_remise:
                // One more trailing zero changes the size by one byte and leaves the picture
                // alone; the old time is then put back over the one the write has set.
                QVERIFY(ecrire(chemin, seconde + QByteArray(1, '\0')));
                VERIFIE(dater(chemin, autrefois));
                break;
        }
        VERIFIE(parcourir(fond_de_jeu ? QStringList{"Stop"} : QStringList{"Crédits", "RETOUR"}));

        // The key tells whether a decode took place, the pixels whether the right picture shows: a
        // new decode of stale content would pass the first check alone.
        QCOMPARE(cle_affichee(nom) != avant, relue);
        QCOMPARE(image_affichee(nom), image_du_fichier(nom));
    }

    // Said again only once the picture has been read in between.
    void logo_tel_que_le_lit_qt_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::newRow("the game's logo") << contenu_original(QStringLiteral("logo.ico"));
        QTest::newRow("an icon of a PNG entry beside a bitmap one")
            << contenu(QStringLiteral(ZELK_IMG_DIR "/../fuzz/corpus/ico/png_et_bitmap"));
    }
    // Each entry the icon shows has the pixels Qt's own icon reader gives
    // it, PNG entries read from what is kept of them and bitmaps alike.
    void logo_tel_que_le_lit_qt() {
        QFETCH(QByteArray, fichier);
        QBuffer tampon(&fichier);
        tampon.open(QIODevice::ReadOnly);
        const LectureIco lue = lire_ico(tampon, 256);
        // An empty list would skip the loop below and pass without comparing anything.
        QVERIFY(!lue.images.isEmpty());
        QBuffer pour_qt(&fichier);
        pour_qt.open(QIODevice::ReadOnly);
        QImageReader lecteur(&pour_qt, "ico");
        QList<QImage> de_qt;
        for (int i = 0; i < lecteur.imageCount(); ++i) {
            QVERIFY(lecteur.jumpToImage(i));
            de_qt << lecteur.read();
        }
        for (const QImage& image : lue.images) {
            // Entries are paired by size, not by position, so the two readers may differ in order
            // or number. If Qt gives several of one size, the first is the reference.
            const auto meme_taille = std::find_if(
                de_qt.cbegin(), de_qt.cend(), [&image](const QImage& autre) { return autre.size() == image.size(); });
            QVERIFY(meme_taille != de_qt.cend());
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), meme_taille->convertToFormat(QImage::Format_ARGB32));
        }
    }

    void avertissement_redit_apres_une_lecture_reussie() {
        DossierJeu dossier({"bg.jpg", "logo.ico"});
        const QString bg2 = QStringLiteral("img/bg2.jpg");
        const QRegularExpression ligne(QStringLiteral("^Image img/bg2.jpg illisible : .+$"));
        // Turns any such warning into a failure unless an ignoreMessage is waiting for it. Each
        // ignoreMessage absorbs one message and fails the test if none comes, so together they
        // count the warnings exactly.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("illisible")));
        ouvrir_menu();

        QTest::ignoreMessage(QtWarningMsg, ligne);
        VERIFIE(parcourir({"JOUER", attendu::mode_infini}));
        VERIFIE(parcourir({"Stop"}));  // still missing: nothing more
        // QFile::copy refuses to overwrite, so this also proves that the file was still absent.
        QVERIFY(QFile::copy(QStringLiteral(ZELK_IMG_DIR "/bg2.jpg"), bg2));
        VERIFIE(parcourir({"RECAP"}));  // read
        QVERIFY(!photo2().isNull());
        VERIFIE(parcourir({"Menu"}));

        QVERIFY(QFile::remove(bg2));
        QTest::ignoreMessage(QtWarningMsg, ligne);
        VERIFIE(parcourir({"JOUER", attendu::mode_infini}));
        VERIFIE(parcourir({"Stop"}));
    }

    // Each warning comes under a category of its own, which a player may
    // silence through QT_LOGGING_RULES.
    void avertissement_dans_sa_categorie_data() {
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QStringList>("clics");
        QTest::newRow("a missing game background")
            << QStringLiteral("zelk.images") << QStringList{"JOUER", attendu::mode_infini};
        QTest::newRow("a chart that cannot be written")
            << QStringLiteral("zelk.recap") << QStringList{"JOUER", attendu::mode_infini, "Stop", "RECAP"};
    }
    void avertissement_dans_sa_categorie() {
        QFETCH(QString, categorie);
        QFETCH(QStringList, clics);
        // A lambda converts to the plain function pointer that qInstallMessageHandler takes only
        // if it captures nothing, so the list it fills has to be static.
        static QStringList recus;
        const auto noter = [](QtMsgType, const QMessageLogContext& contexte, const QString& message) {
            recus << QString::fromLatin1(contexte.category) + QStringLiteral(": ") + message;
        };
        // The first round expects the warning, the second silences its category and expects no
        // message at all.
        for (const bool muet : {false, true}) {
            // bg2.jpg missing, and a folder where the chart would go.
            DossierJeu dossier(categorie == QStringLiteral("zelk.images")
                                   ? QStringList{"bg.jpg", "logo.ico"}
                                   : QStringList{"bg.jpg", "bg2.jpg", "logo.ico"});
            // The folder takes the chart's name, so no file can be written there. The zelk.images
            // row never clicks RECAP and does not meet it.
            QVERIFY(QDir(dossier.chemin(QStringLiteral("img"))).mkdir(QStringLiteral("recap.jpg")));
            QLoggingCategory::setFilterRules(muet ? categorie + QStringLiteral(".warning=false") : QString());
            recus.clear();
            const QtMessageHandler precedent = qInstallMessageHandler(noter);
            ouvrir_menu();
            // Not wrapped in VERIFIE: returning here would leave the handler and the filter rules
            // in place for later tests. The failure is looked at below, once both are restored.
            parcourir(clics);
            qInstallMessageHandler(precedent);
            QLoggingCategory::setFilterRules({});
            // The cleanup slot runs only after both rounds, so the first window is closed here
            // before the second opens.
            fermer_fenetre();
            if (QTest::currentTestFailed()) {
                return;
            }
            if (muet) {
                QCOMPARE(recus, QStringList{});
            } else {
                // Messages of every category and level are recorded, so a stray one from elsewhere
                // fails this too.
                QCOMPARE(recus.size(), 1);
                QVERIFY2(recus.first().startsWith(categorie + QStringLiteral(": ")), qPrintable(recus.first()));
            }
        }
    }
};

QTEST_MAIN(TestImages)
#include "test_images.moc"

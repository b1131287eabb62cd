#include <QImageReader>
#include <QtTest>

#include "dossier_jeu.h"
#include "ecrans_attendus.h"
#include "encodeur_jpeg.h"
#include "fabrique_ico.h"
#include "fichiers.h"
#include "images/lecture_ico.h"
#include "images/marqueurs_jpeg.h"
#include "images_piegees.h"
#include "jeu_de_test.h"
#include "pic_memoire.h"
#include "ui/menus/menu_principal.h"

namespace {

// A PNG of 16 px whose data inflates to 8 MiB: the decoder inflates it all.
constexpr qint64 gonflement_piege = 8 * 1024 * 1024;
const QString ligne_gonflee = QStringLiteral("1 entree(s) PNG gonflant au-dela de leur taille ignoree(s)");

QList<EntreeFabriquee> entrees_partagees(int cote) { return QList<EntreeFabriquee>(entrees_ico_max, {cote, 0}); }

// A progressive JPEG of 16 px whose frame claims a large picture: libjpeg
// keeps buffers for all of it, two bytes a sample, however little is shown.
struct ProgressifAnnoncant {
    const char* ligne;  // what the row proves
    QSize annoncee;
    bool gris;
    qint64 echantillons;  // the luma's, and in colour a quarter of that twice
};
const ProgressifAnnoncant progressifs_annoncant[] = {
    {"progressive, grey, claiming 5792 px: refused", {5792, 5792}, true, 5792 * 5792},
    {"progressive, colour, claiming 5792 px: refused", {5792, 5792}, false, 5792 * 5792 + 2 * 2896 * 2896},
    {"progressive, colour, claiming 3840 x 2160 px, within the bound: its window's part shown",
     {3840, 2160},
     false,
     3840 * 2160 + 2 * 1920 * 1080},
};

// A sequential JPEG of 16 px, one scan for each component, whose frame
// claims a large picture: libjpeg buffers it whole, as a progressive one.
struct ParComposanteAnnoncant {
    const char* ligne;
    CouleursJpeg couleurs;
    QSize annoncee;
    qint64 echantillons;  // in CMYK four planes whole; in YCbCr the colour at half size both ways
};
const ParComposanteAnnoncant par_composante_annoncant[] = {
    {"sequential CMYK, one scan per component, claiming 5792 px: refused",
     CouleursJpeg::cmyk,
     {5792, 5792},
     4 * 5792 * 5792},
    {"sequential YCbCr, one scan per component, claiming 5792 px: refused",
     CouleursJpeg::ycbcr,
     {5792, 5792},
     5792 * 5792 + 2 * 2896 * 2896},
    {"sequential YCbCr, one scan per component, claiming 3840 x 2160 px, within the bound: its window's part shown",
     CouleursJpeg::ycbcr,
     {3840, 2160},
     3840 * 2160 + 2 * 1920 * 1080},
};

// Each chunk that libpng would read in full, claiming 2 GiB.
const char* const blocs_annoncant[] = {"tEXt", "zTXt", "iTXt", "sPLT", "eXIf"};
// Under the 8 MB that libpng inflates a text to at most.
constexpr qint64 texte_gonfle = 7 * 1024 * 1024;

// A PNG of `cote` px, its rows all there, behind an ancillary chunk before
// its IHDR whose first bytes read as a 16 px size where the IHDR's would be.
QByteArray png_ihdr_deplace(int cote) {
    const QByteArray png = png_gonfle(cote, qint64{cote} * (1 + 4 * qint64{cote}));
    QByteArray seize(8, '\0');
    qToBigEndian(quint32{16}, seize.data());
    qToBigEndian(quint32{16}, seize.data() + 4);
    return png_avec_bloc(png, avant_ihdr, "zlKo", seize);
}

// The sizes the picture of img/`nom` shows in: none when it could not be read.
QList<QSize> tailles_montrees(const QString& nom) {
    if (nom == QStringLiteral("logo.ico")) {
        return menu_fenetre->windowIcon().availableSizes();
    }
    const QPixmap& fond = nom == QStringLiteral("bg.jpg") ? photo() : photo2();
    return fond.isNull() ? QList<QSize>{} : QList<QSize>{fond.size()};
}

// A device that counts the bytes read from it: each entry decoded again is
// read again.
class LectureComptee : public QBuffer {
public:
    explicit LectureComptee(const QByteArray& octets) {
        setData(octets);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 lus() const { return lus_; }

protected:
    qint64 readData(char* donnees, qint64 taille) override {
        const qint64 lu = QBuffer::readData(donnees, taille);
        lus_ += std::max<qint64>(lu, 0);
        return lu;
    }

private:
    qint64 lus_ = 0;
};

// The process's peak of resident memory counted again from now.
void remettre_pic_memoire() {
    QFile remise(QStringLiteral("/proc/self/clear_refs"));
    QVERIFY(remise.open(QIODevice::WriteOnly));
    QCOMPARE(remise.write("5"), 1);
}

// Reads `chemin` as the background into `fond`; what that added to the
// memory peak, which the caller has reset.
qint64 pic_de_lecture(FondLu& fond, const QString& chemin) {
    const qint64 avant = pic_memoire();
    relire_fond(fond, chemin, taille_fenetre);
    return pic_memoire() - avant;
}

}  // namespace

// Small crafted pictures cost the game no more than their size: each is
// refused, or decoded only as far as it can show.
class TestImagesPiegees : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { preparer_jeu(); }
    void cleanup() { fermer_fenetre(); }

    void image_piegee_refusee_ou_bornee_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QStringList>("lignes");  // said once each, over two reads of the file
        QTest::addColumn<QList<QSize>>("tailles");
        for (const char* nom : {"bg.jpg", "bg2.jpg"}) {
            const QString illisible = QStringLiteral("Image img/%1 illisible : ").arg(QString::fromLatin1(nom));
            QTest::addRow("%s progressive, its last scan 200 times more: refused, plain background", nom)
                << QString::fromLatin1(nom) << jpeg_balayage_repete({800, 600}, 200)
                << QStringList{illisible + QStringLiteral("plus de 32 balayages JPEG")} << QList<QSize>{};
            QTest::addRow("%s progressive as an encoder writes it: shown", nom)
                << QString::fromLatin1(nom) << jpeg({800, 600}, true) << QStringList{} << QList<QSize>{{800, 600}};
            QTest::addRow("%s of 4001 x 3001 px: only the window's part decoded", nom)
                << QString::fromLatin1(nom) << jpeg({4001, 3001}, false) << QStringList{} << QList<QSize>{{800, 600}};
            QTest::addRow("%s of 16 px whose header claims 20000 px: refused as too large, unread", nom)
                << QString::fromLatin1(nom) << jpeg_annoncant({20000, 20000})
                << QStringList{illisible + QStringLiteral("20000 x 20000 px, trop grande")} << QList<QSize>{};
            QTest::addRow("%s with 200 scans hidden behind an invalid marker in a scan: refused", nom)
                << QString::fromLatin1(nom) << jpeg_balayages_caches({64, 48}, 200)
                << QStringList{illisible + QStringLiteral("plus de 32 balayages JPEG")} << QList<QSize>{};
            for (const ProgressifAnnoncant& progressif : progressifs_annoncant) {
                const QString ligne = progressif.echantillons > echantillons_tamponnes_max
                                          ? illisible + QStringLiteral("JPEG progressif de %1 echantillons, trop grand")
                                                            .arg(progressif.echantillons)
                                          : QString();
                QTest::addRow("%s %s", nom, progressif.ligne)
                    << QString::fromLatin1(nom) << jpeg_annoncant(progressif.annoncee, true, progressif.gris)
                    << (ligne.isEmpty() ? QStringList{} : QStringList{ligne})
                    << (ligne.isEmpty() ? QList<QSize>{taille_fenetre} : QList<QSize>{});
            }
            for (const ParComposanteAnnoncant& sequentiel : par_composante_annoncant) {
                const QString ligne =
                    sequentiel.echantillons > echantillons_tamponnes_max
                        ? illisible + QStringLiteral("JPEG en plusieurs balayages de %1 echantillons, trop grand")
                                          .arg(sequentiel.echantillons)
                        : QString();
                QTest::addRow("%s %s", nom, sequentiel.ligne)
                    << QString::fromLatin1(nom)
                    << jpeg_libjpeg({16, 16}, {sequentiel.couleurs, false, false, true}, sequentiel.annoncee)
                    << (ligne.isEmpty() ? QStringList{} : QStringList{ligne})
                    << (ligne.isEmpty() ? QList<QSize>{taille_fenetre} : QList<QSize>{});
            }
            QTest::addRow("%s CMYK as an encoder writes it: shown", nom)
                << QString::fromLatin1(nom) << jpeg_libjpeg({800, 600}, {CouleursJpeg::cmyk}) << QStringList{}
                << QList<QSize>{{800, 600}};
            QTest::addRow("%s arithmetic-coded and progressive: shown", nom)
                << QString::fromLatin1(nom) << jpeg_libjpeg({800, 600}, {CouleursJpeg::ycbcr, true, true, false})
                << QStringList{} << QList<QSize>{{800, 600}};
        }
        const QByteArray bombe = png_gonfle(16, gonflement_piege);
        const QString ico = QStringLiteral("Image img/logo.ico");
        QTest::newRow("logo.ico of 64 entries sharing one PNG that inflates to 8 MiB: refused")
            << QStringLiteral("logo.ico") << fabriquer_ico({bombe}, entrees_partagees(16))
            << QStringList{ico + QStringLiteral(" : ") + ligne_gonflee,
                           ico + QStringLiteral(" illisible : aucune image lisible")}
            << QList<QSize>{};
        QTest::newRow(
            "logo.ico whose last 16 px entry is a 1024 px PNG behind a chunk before its IHDR: "
            "the true one only")
            << QStringLiteral("logo.ico")
            << fabriquer_ico({png_carre(16, Qt::red), png_ihdr_deplace(1024)}, {{16, 0}, {16, 1}}) << QStringList{}
            << QList<QSize>{{16, 16}};
        QTest::newRow("logo.ico with such a PNG of 32 px beside a true one of 16: the true one only")
            << QStringLiteral("logo.ico")
            << fabriquer_ico({png_carre(16, Qt::red), png_gonfle(32, gonflement_piege)}, {{16, 0}, {32, 1}})
            << QStringList{ico + QStringLiteral(" : ") + ligne_gonflee} << QList<QSize>{{16, 16}};
        QTest::newRow("logo.ico whose 16 px PNG holds 16 texts inflating to 7 MiB each: shown, its texts unread")
            << QStringLiteral("logo.ico")
            << fabriquer_ico({png_textes_gonfles(png_carre(16, Qt::red), 16, texte_gonfle)}, {{16, 0}}) << QStringList{}
            << QList<QSize>{{16, 16}};
        const QString aucune = ico + QStringLiteral(" illisible : aucune image lisible");
        QByteArray curseur = fabriquer_ico({png_carre(16, Qt::red)}, {{16, 0}});
        curseur[2] = 2;  // the same format's other kind
        QTest::newRow("logo.ico that is a cursor: refused")
            << QStringLiteral("logo.ico") << curseur << QStringList{aucune} << QList<QSize>{};
        QTest::newRow("logo.ico whose only entry is a GIF: refused")
            << QStringLiteral("logo.ico") << fabriquer_ico({gif_annoncant(16)}, {{16, 0}}) << QStringList{aucune}
            << QList<QSize>{};
    }
    // Read when the screen that shows it comes, then again by the next one:
    // what a crafted picture costs is said once, the screens go on with
    // what could be kept.
    void image_piegee_refusee_ou_bornee() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, fichier);
        QFETCH(QStringList, lignes);
        QFETCH(QList<QSize>, tailles);
        DossierJeu dossier;
        QVERIFY(ecrire(QStringLiteral("img/") + nom, fichier));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Image ")));
        for (const QString& ligne : lignes) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(ligne));
        }
        const bool fond_de_jeu = nom == QStringLiteral("bg2.jpg");
        ouvrir_menu();
        VERIFIE(parcourir(fond_de_jeu ? QStringList{"JOUER", attendu::mode_infini} : QStringList{}));
        VERIFIE(parcourir(fond_de_jeu ? QStringList{"Stop"} : QStringList{"Crédits", "RETOUR"}));
        QCOMPARE(tailles_montrees(nom), tailles);
    }

    void fond_decode_dans_la_fenetre_seulement_data() {
        QTest::addColumn<QSize>("taille");
        QTest::newRow("larger both ways, odd margins") << QSize(4001, 3001);
        QTest::newRow("one pixel wider and taller") << QSize(801, 601);
        QTest::newRow("wider only") << QSize(2000, 500);
        QTest::newRow("taller only") << QSize(640, 1000);
    }
    // Of a background larger than the window, the part it shows is decoded,
    // the window's size at most: the pixels the player sees are those the
    // whole picture, centred, shows there, and the memory follows the
    // window, not the picture.
    void fond_decode_dans_la_fenetre_seulement() {
        QFETCH(QSize, taille);
        DossierJeu dossier;
        const QString chemin = QStringLiteral("img/bg.jpg");
        QVERIFY(ecrire(chemin, jpeg(taille, false)));
        FondLu entier;
        // A window as large as the picture, whose whole is more than the
        // game lets Qt's reader make.
        const int limite = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(0);
        relire_fond(entier, chemin, taille);
        QImageReader::setAllocationLimit(limite);
        const QSize montree = taille.boundedTo(taille_fenetre);
        const QImage attendue =
            entier.image.toImage()
                .copy(QRect(QPoint((taille.width() - montree.width()) / 2, (taille.height() - montree.height()) / 2),
                            montree))
                .convertToFormat(QImage::Format_RGB32);
        entier = {};

        VERIFIE(remettre_pic_memoire());
        FondLu fond;
        const qint64 pic = pic_de_lecture(fond, chemin);
        QCOMPARE(fond.image.size(), montree);
        // Far less than the 48 MiB of the largest picture whole.
        QVERIFY2(pic < 16 * 1024 * 1024, qPrintable(QString::number(pic)));

        ouvrir_menu();
        auto* etiquette = qobject_cast<QLabel*>(enfants_fenetre().constFirst());
        QVERIFY(etiquette != nullptr);
        const QImage vue = etiquette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint coin((taille_fenetre.width() - montree.width()) / 2,
                          (taille_fenetre.height() - montree.height()) / 2);
        QCOMPARE(vue.copy(QRect(coin, montree)), attendue);
    }

    void fond_progressif_borne_en_memoire_data() {
        QTest::addColumn<QSize>("annoncee");
        QTest::addColumn<bool>("gris");
        QTest::addColumn<bool>("refuse");
        for (const ProgressifAnnoncant& progressif : progressifs_annoncant) {
            QTest::newRow(progressif.ligne)
                << progressif.annoncee << progressif.gris << (progressif.echantillons > echantillons_tamponnes_max);
        }
    }
    // Whatever a progressive background's frame claims, reading it takes
    // no more than its bound's 40 MiB and a little: the game stays under
    // 90 MiB, where a claim of 5792 px took it to hundreds.
    void fond_progressif_borne_en_memoire() {
        QFETCH(QSize, annoncee);
        QFETCH(bool, gris);
        QFETCH(bool, refuse);
        DossierJeu dossier;
        const QString chemin = QStringLiteral("img/bg.jpg");
        QVERIFY(ecrire(chemin, jpeg_annoncant(annoncee, true, gris)));
        if (refuse) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Image img/bg.jpg illisible")));
        }
        VERIFIE(remettre_pic_memoire());
        FondLu fond;
        const qint64 pic = pic_de_lecture(fond, chemin);
        QCOMPARE(fond.image.isNull(), refuse);
        QVERIFY2(pic < 48 * 1024 * 1024, qPrintable(QString::number(pic)));
    }

    void autre_sorte_bornee_en_memoire_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<bool>("montree");
        for (const char* bloc : blocs_annoncant) {
            const QByteArray png = png_bloc_annoncant(bloc);
            QTest::addRow("bg.jpg, a 46-byte PNG whose %s claims 2 GiB: refused as no JPEG", bloc)
                << QStringLiteral("bg.jpg") << png << false;
            QTest::addRow("logo.ico whose PNG entry's %s claims 2 GiB: the chunk unread, the entry refused", bloc)
                << QStringLiteral("logo.ico") << fabriquer_ico({png}, {{16, 0}}) << false;
        }
        QTest::newRow("logo.ico of 64 entries, each a copy of its own of such a PNG: refused")
            << QStringLiteral("logo.ico") << ico_de_copies(png_bloc_annoncant("tEXt"), entrees_ico_max, 16) << false;
        const QByteArray textes = png_textes_gonfles(png_carre(16, Qt::red), 16, texte_gonfle);
        QTest::newRow("bg.jpg, a PNG of 16 texts inflating to 7 MiB each: refused as no JPEG")
            << QStringLiteral("bg.jpg") << textes << false;
        QTest::newRow("logo.ico whose PNG entry holds those 16 texts: shown, its texts unread")
            << QStringLiteral("logo.ico") << fabriquer_ico({textes}, {{16, 0}}) << true;
        QTest::newRow("bg.jpg, a 35-byte GIF of 5790 px: refused as no JPEG")
            << QStringLiteral("bg.jpg") << gif_annoncant(5790) << false;
        QTest::newRow("bg.jpg, a PNG of 5790 px: refused as no JPEG")
            << QStringLiteral("bg.jpg") << png_gris(5790) << false;
        QTest::newRow("bg.jpg, a PNG of 16 px inflating to 64 MiB: refused as no JPEG")
            << QStringLiteral("bg.jpg") << png_gonfle(16, 64 * 1024 * 1024) << false;
    }
    // A picture of another kind than its name says costs its reading a few
    // MiB at most, whatever its content claims: the game stays far under
    // 90 MiB, where a text chunk's claim took it to 2 GiB and a GIF's or a
    // PNG's size to hundreds of megabytes.
    void autre_sorte_bornee_en_memoire() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, fichier);
        QFETCH(bool, montree);
        DossierJeu dossier;
        const QString chemin = QStringLiteral("img/") + nom;
        QVERIFY(ecrire(chemin, fichier));
        if (!montree) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Image %1 illisible : .+$").arg(chemin)));
        }
        VERIFIE(remettre_pic_memoire());
        const qint64 avant = pic_memoire();
        bool lue = false;
        if (nom == QStringLiteral("logo.ico")) {
            IconeLue icone;
            relire_icone(icone, chemin, 1);
            lue = !icone.image.isNull();
        } else {
            FondLu fond;
            relire_fond(fond, chemin, taille_fenetre);
            lue = !fond.image.isNull();
        }
        const qint64 pic = pic_memoire() - avant;
        QCOMPARE(lue, montree);
        QVERIFY2(pic < 16 * 1024 * 1024, qPrintable(QString::number(pic)));
    }

    void limites_des_decodeurs_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QRect>("partie");  // asked of the reader, when valid
        QTest::newRow("libjpeg's own memory limit: a progressive frame of 5792 px, its 16 px corner asked")
            << QByteArray("jpeg") << jpeg_annoncant({5792, 5792}, true) << QRect(0, 0, 16, 16);
        QTest::newRow("libjpeg's own memory limit: one scan per component, 5792 px, its 16 px corner asked")
            << QByteArray("jpeg") << jpeg_libjpeg({16, 16}, {CouleursJpeg::cmyk, false, false, true}, {5792, 5792})
            << QRect(0, 0, 16, 16);
        QTest::newRow("Qt's allocation limit: a PNG of 5790 px") << QByteArray("png") << png_gris(5790) << QRect();
        QTest::newRow("Qt's allocation limit: a JPEG of 16 px claiming 2100 px, whole")
            << QByteArray("jpeg") << jpeg_annoncant({2100, 2100}) << QRect();
    }
    // Behind the game's own checks, the decoders refuse by their own limits
    // what would cost tens of MiB more, in the game's process: a reader
    // that skipped those checks would still be bounded.
    void limites_des_decodeurs() {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, fichier);
        QFETCH(QRect, partie);
        QBuffer tampon(&fichier);
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon, format);
        lecteur.setAutoDetectImageFormat(false);
        if (partie.isValid()) {
            lecteur.setClipRect(partie);
        }
        VERIFIE(remettre_pic_memoire());
        const qint64 avant = pic_memoire();
        const QImage image = lecteur.read();
        const qint64 pic = pic_memoire() - avant;
        QVERIFY(image.isNull());
        QVERIFY2(pic < 56 * 1024 * 1024, qPrintable(QString::number(pic)));
    }

    void fichier_plus_grand_qu_une_image_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("bg.jpg") << QStringLiteral("bg.jpg");
        QTest::newRow("logo.ico") << QStringLiteral("logo.ico");
    }
    // A file that starts as a picture and then holds a hole of 4 GiB, a few
    // KiB on disk, is refused by its size, unread: the screens come at once,
    // where the walk through the hole took seconds.
    void fichier_plus_grand_qu_une_image() {
        QFETCH(QString, nom);
        DossierJeu dossier;
        const QString chemin = QStringLiteral("img/") + nom;
        const qint64 taille = qint64{4} * 1024 * 1024 * 1024;
        QVERIFY(ecrire(chemin, nom == QStringLiteral("bg.jpg") ? QByteArrayLiteral("\xFF\xD8")
                                                               : fabriquer_ico({png_carre(16, Qt::red)}, {{16, 0}})));
        QVERIFY(QFile::resize(chemin, taille));
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(
                QStringLiteral("Image %1 illisible : %2 octets, trop grand pour une image").arg(chemin).arg(taille)));
        FondLu fond;
        IconeLue icone;
        if (nom == QStringLiteral("logo.ico")) {
            relire_icone(icone, chemin, 1);
        } else {
            relire_fond(fond, chemin, taille_fenetre);
        }
        QVERIFY(fond.image.isNull() && icone.image.isNull());
    }

    void icone_decodee_une_fois_par_entree_montree_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QList<int>>("cotes");
        QTest::addColumn<QStringList>("depassements");
        const QByteArray bombe = png_gonfle(16, gonflement_piege);
        QTest::newRow("64 entries sharing one 16 px PNG: decoded once")
            << fabriquer_ico({png_carre(16, Qt::red)}, entrees_partagees(16)) << QList<int>{16} << QStringList{};
        QTest::newRow("64 entries sharing one PNG that inflates to 8 MiB: inflated no further than 16 px need")
            << fabriquer_ico({bombe}, entrees_partagees(16)) << QList<int>{} << QStringList{ligne_gonflee};
        QTest::newRow("two sizes, each in 32 entries: each size decoded once")
            << fabriquer_ico({png_carre(16, Qt::red), png_carre(32, Qt::green)},
                             QList<EntreeFabriquee>(32, {16, 0}) + QList<EntreeFabriquee>(32, {32, 1}))
            << QList<int>{16, 32} << QStringList{};
        QTest::newRow("a 16 px PNG, then a 16 px bitmap that does not decode: the PNG stands in")
            << fabriquer_ico({png_carre(16, Qt::red), bitmap_sans_pixels(16)}, {{16, 0}, {16, 1}}) << QList<int>{16}
            << QStringList{};
        QTest::newRow("a PNG with a second IHDR claiming 0xC0000000 x 0x10000000 px: its bound saturates")
            << fabriquer_ico(
                   {png_avec_bloc(png_carre(16, Qt::red), apres_ihdr, "IHDR", donnees_ihdr(0xC0000000, 0x10000000))},
                   {{16, 0}})
            << QList<int>{} << QStringList{};
        QTest::newRow("the game's logo: the entries it shows, each decoded once")
            << contenu_original(QStringLiteral("logo.ico")) << QList<int>{16, 32, 48, 64} << QStringList{};
    }
    // What the reader takes from the file bounds its work: the directory,
    // each entry's start, and no entry's picture read more than twice, once
    // to check how far it inflates and once to decode it.
    void icone_decodee_une_fois_par_entree_montree() {
        QFETCH(QByteArray, fichier);
        QFETCH(QList<int>, cotes);
        QFETCH(QStringList, depassements);
        LectureComptee lecture(fichier);
        const LectureIco lue = lire_ico(lecture, 64);
        QList<int> cotes_lus;
        for (const QImage& image : lue.images) {
            cotes_lus << image.width();
        }
        QCOMPARE(cotes_lus, cotes);
        QCOMPARE(lue.depassements, depassements);
        const qint64 entrees = qFromLittleEndian<quint16>(fichier.constData() + 4);
        const qint64 repertoire = 6 + 16 * entrees;
        const qint64 debuts_des_entrees = 24 * entrees;
        const qint64 borne = 2 * repertoire + debuts_des_entrees + 2 * (fichier.size() - repertoire);
        QVERIFY2(lecture.lus() <= borne, qPrintable(QStringLiteral("%1 > %2").arg(lecture.lus()).arg(borne)));
    }
};

QTEST_MAIN(TestImagesPiegees)
#include "test_images_piegees.moc"

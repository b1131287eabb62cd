// `make deb` as a packager types it, in the package's own build folder
// within the tests' build tree (a second run rebuilds only what changed): the package holds what it should
// under /usr, its game stripped and built with the distribution's flags,
// depends on what its libraries need and on the stand-in font, comes out the
// same twice, its manual page reads without a warning or a cut word, lintian
// finds no error, and, unpacked with dpkg-deb -x, its launcher plays a real
// match.

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include "commande_externe.h"
#include "fichiers.h"
#include "partie_lanceur.h"
#include "reperes.h"
#include "serveur_x.h"

namespace {

constexpr int attente_construction_ms = 20 * 60 * 1000;
constexpr int attente_ms = 20000;

}  // namespace

class TestPaquetDebian : public QObject {
    Q_OBJECT

    QTemporaryDir temporaire_;
    QString architecture_;
    QString paquet_;
    QString racine_;  // the package unpacked

    // The package's own tree, inside this build's.
    static QString construction() { return QStringLiteral(ZELK_BUILD_DIR "/paquet"); }

    QStringList contenu_paquet() const {
        QStringList chemins;
        const QString liste = executer(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), paquet_}).sortie;
        for (const QString& ligne : liste.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            chemins.append(ligne.section(QLatin1Char(' '), -1));  // the path ends each line
        }
        return chemins;
    }
    QString champ(const QString& nom) const {
        return executer(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), paquet_, nom}).sortie.trimmed();
    }

    // `make deb`, with a make of its own whoever runs the tests, into this
    // build's tree only; the test run has its packages already, and
    // installs none (PAQUETS names the installer, here one that does
    // nothing).
    static void faire_paquet() {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        for (const char* nom : {"MAKEFLAGS", "MAKELEVEL", "MFLAGS", "SOURCE_DATE_EPOCH"}) {
            environnement.remove(QLatin1String(nom));
        }
        const ResultatCommande deb =
            executer(QStringLiteral("make"),
                     {QStringLiteral("-C"), QStringLiteral(ZELK_SOURCE_DIR), QStringLiteral("deb"),
                      QStringLiteral("PAQUET=") + construction(), QStringLiteral("PAQUETS=true")},
                     environnement, {}, attente_construction_ms);
        QVERIFY2(deb.reussi(), qPrintable(deb.compte_rendu()));
    }

    // How the build compiled each of its sources.
    QStringList commandes_de_compilation() const {
        QFile fichier(construction() + QStringLiteral("/compile_commands.json"));
        if (!fichier.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList commandes;
        const QJsonArray entrees = QJsonDocument::fromJson(fichier.readAll()).array();
        for (const QJsonValue& entree : entrees) {
            commandes.append(entree.toObject().value(QLatin1String("command")).toString());
        }
        return commandes;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(temporaire_.isValid());
        faire_paquet();
        QVERIFY(!QTest::currentTestFailed());
        architecture_ = executer(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).sortie.trimmed();
        paquet_ = construction() + QStringLiteral("/zelk-flechettes_" ZELK_VERSION "_") + architecture_ +
                  QStringLiteral(".deb");
        QVERIFY2(QFileInfo(paquet_).isFile(), qPrintable(paquet_));
        racine_ = temporaire_.filePath(QStringLiteral("racine"));
        const ResultatCommande extraction =
            executer(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), paquet_, racine_});
        QVERIFY2(extraction.reussi(), qPrintable(extraction.compte_rendu()));
    }

    void contenu_data() {
        QTest::addColumn<QString>("chemin");
        const QStringList chemins = {
            QStringLiteral("usr/games/zelk-flechettes"),
            QStringLiteral("usr/libexec/zelk-flechettes/zelk-flechettes"),
            QStringLiteral("usr/share/zelk-flechettes/img/bg.jpg"),
            QStringLiteral("usr/share/zelk-flechettes/img/bg2.jpg"),
            QStringLiteral("usr/share/zelk-flechettes/img/logo.ico"),
            QStringLiteral("usr/share/applications/fr.zelk.flechettes.desktop"),
            QStringLiteral("usr/share/metainfo/fr.zelk.flechettes.metainfo.xml"),
            QStringLiteral("usr/share/icons/hicolor/16x16/apps/zelk-flechettes.png"),
            QStringLiteral("usr/share/icons/hicolor/256x256/apps/zelk-flechettes.png"),
            QStringLiteral("usr/share/man/man6/zelk-flechettes.6.gz"),
            QStringLiteral("usr/share/doc/zelk-flechettes/copyright"),
            QStringLiteral("usr/share/doc/zelk-flechettes/changelog.gz"),
            QStringLiteral("usr/share/doc/zelk-flechettes/README.md"),
        };
        for (const QString& chemin : chemins) {
            QTest::newRow(qPrintable(chemin)) << chemin;
        }
    }
    void contenu() {
        QFETCH(QString, chemin);
        QVERIFY2(contenu_paquet().contains(QStringLiteral("./") + chemin), qPrintable(contenu_paquet().join('\n')));
    }

    // Nothing outside /usr, nothing under /usr/local.
    void sous_usr_seulement() {
        const QStringList chemins = contenu_paquet();
        QVERIFY(!chemins.isEmpty());
        for (const QString& chemin : chemins) {
            QVERIFY2(chemin == QLatin1String("./") || (chemin.startsWith(QLatin1String("./usr/")) &&
                                                       !chemin.startsWith(QLatin1String("./usr/local/"))),
                     qPrintable(chemin));
        }
    }

    void champs_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("attendu");  // a regular expression over the whole field
        QTest::newRow("Package") << QStringLiteral("Package") << QStringLiteral("zelk-flechettes");
        QTest::newRow("Version") << QStringLiteral("Version") << QStringLiteral(ZELK_VERSION);
        QTest::newRow("Section") << QStringLiteral("Section") << QStringLiteral("games");
        // Debian 13 ships the narrow face on its own, Debian 12 within
        // Liberation before 2.0.
        QTest::newRow("Depends: the stand-in font, on either release")
            << QStringLiteral("Depends")
            << QStringLiteral(".*\\bfonts-liberation-sans-narrow \\| fonts-liberation \\(<< 1:2\\)(,.*|$)");
        QTest::newRow("Depends: from the libraries, Qt Widgets")
            << QStringLiteral("Depends") << QStringLiteral(".*\\blibqt6widgets6 \\(>= [0-9.]+\\).*");
        QTest::newRow("Depends: from the libraries, the C library")
            << QStringLiteral("Depends") << QStringLiteral(".*\\blibc6 \\(>= [0-9.]+\\).*");
        // The game runs without either: on XWayland, with the toolkit's texts in English.
        QTest::newRow("Recommends: the Wayland plugin and Qt's French texts")
            << QStringLiteral("Recommends") << QStringLiteral("qt6-wayland, qt6-translations-l10n");
    }
    void champs() {
        QFETCH(QString, nom);
        QFETCH(QString, attendu);
        const QString valeur = champ(nom);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(attendu)).match(valeur).hasMatch(),
                 qPrintable(valeur));
    }

    // apt's plan to install it on this system: every dependency can be had
    // here, on this release, with its own name for the narrow face.
    void installable_ici() {
        const ResultatCommande plan =
            executer(QStringLiteral("apt-get"), {QStringLiteral("install"), QStringLiteral("--simulate"), paquet_});
        QVERIFY2(plan.reussi() && plan.sortie.contains(QLatin1String("Inst zelk-flechettes ")),
                 qPrintable(plan.compte_rendu()));
    }

    void architecture() { QCOMPARE(champ(QStringLiteral("Architecture")), architecture_); }

    // Dates come from the release, not the clock: a run a second later
    // packs the same bytes.
    void meme_paquet_deux_fois() {
        const QString premier = temporaire_.filePath(QStringLiteral("premier.deb"));
        QVERIFY(QFile::copy(paquet_, premier));
        QTest::qWait(1100);
        faire_paquet();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY2(::contenu(premier) == ::contenu(paquet_),
                 qPrintable(executer(QStringLiteral("cmp"), {premier, paquet_}).compte_rendu()));
    }

    // Debian's own flags, hardening included, and nothing of the
    // developers' builds: no -O3, no warning made an error.
    void options_de_compilation_data() {
        QTest::addColumn<QString>("motif");
        QTest::addColumn<bool>("present");
        QTest::newRow("the distribution's -O2") << QStringLiteral(" -O2( |$)") << true;
        QTest::newRow("its stack protector") << QStringLiteral(" -fstack-protector-strong( |$)") << true;
        QTest::newRow("its fortified C library") << QStringLiteral(" -D_FORTIFY_SOURCE=2( |$)") << true;
        QTest::newRow("its debug information, stripped later") << QStringLiteral(" -g( |$)") << true;
        QTest::newRow("no -O3") << QStringLiteral(" -O3( |$)") << false;
        QTest::newRow("no warning made an error") << QStringLiteral(" -Werror( |$)") << false;
    }
    void options_de_compilation() {
        QFETCH(QString, motif);
        QFETCH(bool, present);
        const QStringList commandes = commandes_de_compilation();
        QVERIFY(!commandes.isEmpty());
        const QRegularExpression option(motif);
        for (const QString& commande : commandes) {
            QVERIFY2(commande.contains(option) == present, qPrintable(commande));
        }
    }

    void jeu_sans_informations_de_debogage() {
        const ResultatCommande genre =
            executer(QStringLiteral("file"),
                     {QStringLiteral("-b"), racine_ + QStringLiteral("/usr/libexec/zelk-flechettes/zelk-flechettes")});
        QVERIFY2(genre.sortie.contains(QLatin1String("ELF")) && genre.sortie.contains(QLatin1String(", stripped")),
                 qPrintable(genre.sortie));
    }

    // As man-db shows it, with its warnings on.
    void page_de_manuel() {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environnement.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        const ResultatCommande page =
            executer(QStringLiteral("man"),
                     {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"), QStringLiteral("-l"),
                      racine_ + QStringLiteral("/usr/share/man/man6/zelk-flechettes.6.gz")},
                     environnement);
        QVERIFY2(page.reussi() && page.erreurs.isEmpty(), qPrintable(page.compte_rendu()));
        // English hyphenation would cut French words and paths.
        const QRegularExpression mot_coupe(QStringLiteral("\\w\u2010$"), QRegularExpression::MultilineOption);
        QVERIFY2(!page.sortie.contains(mot_coupe), qPrintable(page.sortie));
        for (const char* partie : {"NOM", "SYNOPSIS", "OPTIONS", "DOSSIER DU JOUEUR", "FICHIERS", "--version"}) {
            QVERIFY2(page.sortie.contains(QLatin1String(partie)), partie);
        }
    }

    // No error; the warnings kept are listed, each with its reason, in
    // docs/paquet-debian.md.
    void lintian() {
        const ResultatCommande verification =
            executer(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), paquet_});
        QVERIFY2(verification.reussi(), qPrintable(verification.compte_rendu()));
        QVERIFY2(!verification.sortie.contains(
                     QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption)),
                 qPrintable(verification.sortie));
    }

    // The unpacked package's launcher, on a screen of its own, to the recap.
    void partie_du_paquet_deballe() {
        ServeurX serveur({965, 767});
        QVERIFY2(serveur.erreur().isEmpty(), qPrintable(serveur.erreur()));
        QTemporaryDir ici;
        const QStringList paquet_avant = inventaire(racine_);
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("HOME"), ici.filePath(QStringLiteral("maison")));
        environnement.remove(QStringLiteral("XDG_DATA_HOME"));

        PartieLanceur partie(serveur, racine_ + QStringLiteral("/usr/games/zelk-flechettes"), environnement,
                             ici.path());
        const QString attente = partie.attendre_menu();
        QVERIFY2(attente.isEmpty(), qPrintable(attente));
        QVERIFY(partie.jusqu_a_la_fin(true));
        QVERIFY(partie.cliquer(clic::suivant_ou_recap));
        const QString recap = ici.filePath(QStringLiteral("maison/.local/share/zelk-flechettes/img/recap.jpg"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(recap).size() > 0, attente_ms);
        QCOMPARE(partie.fermer(), 0);
        QCOMPARE(inventaire(racine_), paquet_avant);
    }
};

QTEST_GUILESS_MAIN(TestPaquetDebian)
#include "test_paquet_debian.moc"

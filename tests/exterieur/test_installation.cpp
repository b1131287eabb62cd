// The build tree installed into a temporary prefix, as `cmake --install`
// leaves it: the menu entry and its metadata pass their validators, the
// icons are there, the launcher starts the game from a per-user folder,
// never writing into the prefix, a second start only brings the running
// game to the front, and `make uninstall` takes back all it put there.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include "arbre_installe.h"
#include "commande_externe.h"
#include "fichiers.h"
#include "partie_lanceur.h"
#include "reperes.h"
#include "serveur_x.h"

namespace {

const QStringList images = {QStringLiteral("bg.jpg"), QStringLiteral("bg2.jpg"), QStringLiteral("logo.ico")};
constexpr int attente_ms = 20000;

// The value of `cle` in a .desktop file's main group.
QString valeur_desktop(const QString& chemin, const QString& cle) {
    const QStringList lignes = QString::fromUtf8(contenu(chemin)).split(QLatin1Char('\n'));
    for (const QString& ligne : lignes) {
        if (ligne.startsWith(cle + QLatin1Char('='))) {
            return ligne.mid(cle.size() + 1);
        }
    }
    return {};
}

// What a program gets from a player's session: a home and a data folder
// under `ici`, and TMPDIR there too.
QProcessEnvironment session(const QTemporaryDir& ici) {
    QDir(ici.path()).mkpath(QStringLiteral("tmp"));
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("HOME"), ici.filePath(QStringLiteral("maison")));
    environnement.insert(QStringLiteral("XDG_DATA_HOME"), ici.filePath(QStringLiteral("donnees")));
    environnement.insert(QStringLiteral("TMPDIR"), ici.filePath(QStringLiteral("tmp")));
    return environnement;
}

}  // namespace

class TestInstallation : public QObject {
    Q_OBJECT

    QTemporaryDir temporaire_;
    QString prefixe_;

    QString installe(const QString& relatif) const { return prefixe_ + QLatin1Char('/') + relatif; }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(temporaire_.isValid());
        prefixe_ = temporaire_.filePath(QStringLiteral("prefixe"));
        const ResultatCommande installation = installe::installer(prefixe_);
        QVERIFY2(installation.reussi(), qPrintable(installation.compte_rendu()));
    }

    void validateurs_data() {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop-file-validate")
            << QStringLiteral("desktop-file-validate") << QStringList{installe(installe::entree_menu)};
        // --pedantic: not even a hint.
        QTest::newRow("appstreamcli validate")
            << QStringLiteral("appstreamcli")
            << QStringList{QStringLiteral("validate"), QStringLiteral("--pedantic"), QStringLiteral("--no-net"),
                           installe(installe::metadonnees)};
        // The whole tree: the metadata's launchable is the installed entry.
        QTest::newRow("appstreamcli validate-tree")
            << QStringLiteral("appstreamcli")
            << QStringList{QStringLiteral("validate-tree"), QStringLiteral("--no-net"), prefixe_};
    }
    void validateurs() {
        QFETCH(QString, programme);
        QFETCH(QStringList, arguments);
        const ResultatCommande validation = executer(programme, arguments);
        QVERIFY2(validation.reussi(), qPrintable(validation.compte_rendu()));
        // AppStream 1.0 (Debian 13) wants the developer as <developer>, a tag
        // that 0.16 (Debian 12) does not know yet and only notes.
        QString remarques = validation.sortie;
        remarques.remove(QRegularExpression(QStringLiteral("^\\s*I: [^:]+:\\d+: unknown-tag developer$"),
                                            QRegularExpression::MultilineOption));
        QVERIFY2(!remarques.contains(QLatin1String("I: ")) && !remarques.contains(QLatin1String("P: ")),
                 qPrintable(validation.sortie));
    }

    // The entry's Icon= name, in the hicolor theme at each side.
    void icones_data() {
        QTest::addColumn<int>("cote");
        for (const int cote : {16, 32, 48, 64, 128, 256}) {
            QTest::addRow("%dx%d", cote, cote) << cote;
        }
    }
    void icones() {
        QFETCH(int, cote);
        const QString nom = valeur_desktop(installe(installe::entree_menu), QStringLiteral("Icon"));
        QVERIFY(!nom.isEmpty());
        QImageReader icone(
            installe(QStringLiteral(ZELK_DATADIR "/icons/hicolor/%1x%1/apps/%2.png").arg(cote).arg(nom)));
        QCOMPARE(icone.format(), QByteArray("png"));
        QCOMPARE(icone.read().size(), QSize(cote, cote));
    }

    // The real game through the installed launcher, on a screen of its own,
    // played to its recap: the chart lands in the per-user folder only.
    void partie_jusqu_au_recap() {
        ServeurX serveur({965, 767});
        QVERIFY2(serveur.erreur().isEmpty(), qPrintable(serveur.erreur()));
        QTemporaryDir ici;
        const QString dossier = ici.filePath(QStringLiteral("donnees/zelk-flechettes"));
        const QStringList prefixe_avant = inventaire(prefixe_);

        PartieLanceur partie(serveur, installe(installe::lanceur), session(ici), ici.path());
        const QString attente = partie.attendre_menu();
        QVERIFY2(attente.isEmpty(), qPrintable(attente));
        // The launcher has become the game, running in the per-user folder.
        QCOMPARE(partie.dossier_de_travail(), QDir(dossier).canonicalPath());
        for (const QString& image : images) {
            QCOMPARE(contenu(dossier + QStringLiteral("/img/") + image),
                     contenu(installe(installe::images + QLatin1Char('/') + image)));
        }

        // Unlimited turns, Stop at once, and on to the recap.
        QVERIFY(partie.jusqu_a_la_fin(false));
        QVERIFY(partie.cliquer(clic::suivant_ou_recap));
        const QString recap = dossier + QStringLiteral("/img/recap.jpg");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recap), attente_ms);

        QCOMPARE(partie.fermer(), 0);
        QVERIFY(!QImage(recap).isNull());
        QCOMPARE(inventaire(prefixe_), prefixe_avant);
        QVERIFY(!QFile::exists(ici.filePath(QStringLiteral("img"))));
    }

    // A second start through the launcher, as from the menu entry, while
    // the game runs: it ends at once with status 0 and the one window stays.
    void seconde_partie_par_le_lanceur() {
        ServeurX serveur({965, 767});
        QVERIFY2(serveur.erreur().isEmpty(), qPrintable(serveur.erreur()));
        QTemporaryDir ici;
        PartieLanceur premiere(serveur, installe(installe::lanceur), session(ici), ici.path());
        const QString attente = premiere.attendre_menu();
        QVERIFY2(attente.isEmpty(), qPrintable(attente));

        const ResultatCommande seconde =
            executer(installe(installe::lanceur), {}, serveur.environnement(session(ici)), ici.path(), attente_ms);
        QVERIFY2(seconde.reussi(), qPrintable(seconde.compte_rendu()));
        QCOMPARE(serveur.fenetres(titre::menu).size(), 1);
        QCOMPARE(premiere.fermer(), 0);
    }

    // `make uninstall`'s script, from the manifest of an install of its own:
    // every file goes, and the game's own folders with them; folders that
    // other programs share stay.
    void desinstallation() {
        QTemporaryDir ici;
        const QString prefixe = ici.filePath(QStringLiteral("prefixe"));
        const ResultatCommande installation = installe::installer(prefixe);
        QVERIFY2(installation.reussi(), qPrintable(installation.compte_rendu()));
        const QString manifeste = QStringLiteral(ZELK_BUILD_DIR "/install_manifest.txt");
        const QStringList installes =
            QString::fromUtf8(contenu(manifeste)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(installes.contains(prefixe + QLatin1Char('/') + installe::lanceur));

        const ResultatCommande desinstallation =
            executer(QStringLiteral(ZELK_CMAKE),
                     {QStringLiteral("-D"), QStringLiteral("MANIFESTE=") + manifeste, QStringLiteral("-P"),
                      QStringLiteral(ZELK_SOURCE_DIR "/tools/desinstaller.cmake")});
        QVERIFY2(desinstallation.reussi(), qPrintable(desinstallation.compte_rendu()));
        QCOMPARE(inventaire(prefixe), QStringList());
        for (QDirIterator it(prefixe, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
            QVERIFY2(!it.next().contains(QLatin1String("zelk-flechettes")), qPrintable(it.filePath()));
        }
        QVERIFY(QFileInfo(prefixe + QStringLiteral("/" ZELK_BINDIR)).isDir());
    }
};

QTEST_GUILESS_MAIN(TestInstallation)
#include "test_installation.moc"

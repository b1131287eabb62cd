// The build tree installed into a temporary prefix, as `cmake --install`
// leaves it: the menu entry and its metadata pass their validators, the
// icons are there, and the launcher starts the game from a per-user folder,
// never writing into the prefix.

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "commande_externe.h"
#include "serveur_x.h"

namespace {

const QString identifiant = QStringLiteral("fr.zelk.flechettes");
const QStringList images = {QStringLiteral("bg.jpg"), QStringLiteral("bg2.jpg"), QStringLiteral("logo.ico")};
const QByteArray image_du_joueur = "image du joueur";
constexpr int attente_ms = 20000;

// Near the middle of the buttons that lead from the menu to the recap, in
// the window.
const QPoint bouton_jouer{677, 497};
const QPoint bouton_tours_infinis{115, 330};
const QPoint bouton_stop{750, 25};
const QPoint bouton_recap{380, 435};

// The installed layout, GNUInstallDirs' folders under the prefix.
const QString chemin_lanceur = QStringLiteral(ZELK_BINDIR "/zelk-flechettes");
const QString chemin_jeu = QStringLiteral(ZELK_LIBEXECDIR "/zelk-flechettes/zelk-flechettes");
const QString images_installees = QStringLiteral(ZELK_DATADIR "/zelk-flechettes/img");
const QString entree_menu =
    QStringLiteral(ZELK_DATADIR "/applications/") + identifiant + QStringLiteral(".desktop");
const QString metadonnees =
    QStringLiteral(ZELK_DATADIR "/metainfo/") + identifiant + QStringLiteral(".metainfo.xml");

QByteArray contenu(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// Every file under `racine` with its size and time: any write shows.
QStringList inventaire(const QString& racine) {
    QStringList fichiers;
    for (QDirIterator it(racine, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo fichier(it.next());
        fichiers.append(QStringLiteral("%1 %2 %3")
                            .arg(fichier.filePath())
                            .arg(fichier.size())
                            .arg(fichier.lastModified().toMSecsSinceEpoch()));
    }
    fichiers.sort();
    return fichiers;
}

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
        const ResultatCommande installation =
            executer(QStringLiteral(ZELK_CMAKE), {QStringLiteral("--install"), QStringLiteral(ZELK_BUILD_DIR),
                                                  QStringLiteral("--prefix"), prefixe_});
        QVERIFY2(installation.reussi(), qPrintable(installation.compte_rendu()));
    }

    void validateurs_data() {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop-file-validate")
            << QStringLiteral("desktop-file-validate") << QStringList{installe(entree_menu)};
        QTest::newRow("appstreamcli validate")
            << QStringLiteral("appstreamcli")
            << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"), installe(metadonnees)};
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
        const QString nom = valeur_desktop(installe(entree_menu), QStringLiteral("Icon"));
        QVERIFY(!nom.isEmpty());
        QImageReader icone(
            installe(QStringLiteral(ZELK_DATADIR "/icons/hicolor/%1x%1/apps/%2.png").arg(cote).arg(nom)));
        QCOMPARE(icone.format(), QByteArray("png"));
        QCOMPARE(icone.read().size(), QSize(cote, cote));
    }

    // The launcher alone, in a moved copy of the tree whose game only says
    // where it was started: the per-user folder it prepares, by environment.
    void lanceur_data() {
        QTest::addColumn<bool>("xdg_defini");
        QTest::addColumn<QString>("xdg_data_home");    // %1: the row's own folder
        QTest::addColumn<QStringList>("deja_la");      // pictures the player already has
        QTest::addColumn<QString>("dossier_attendu");  // in the row's folder; empty: refused
        const QString par_defaut = QStringLiteral("maison/.local/share/zelk-flechettes");
        QTest::newRow("premier lancement") << true << QStringLiteral("%1/donnees") << QStringList()
                                           << QStringLiteral("donnees/zelk-flechettes");
        QTest::newRow("XDG_DATA_HOME absent") << false << QString() << QStringList() << par_defaut;
        QTest::newRow("XDG_DATA_HOME vide") << true << QString() << QStringList() << par_defaut;
        QTest::newRow("XDG_DATA_HOME relatif, ignore")
            << true << QStringLiteral("donnees") << QStringList() << par_defaut;
        QTest::newRow("images du joueur gardees, manquante recopiee")
            << true << QStringLiteral("%1/donnees")
            << QStringList{QStringLiteral("bg.jpg"), QStringLiteral("logo.ico")}
            << QStringLiteral("donnees/zelk-flechettes");
        QTest::newRow("dossier impossible a creer")
            << true << QStringLiteral("%1/fichier/donnees") << QStringList() << QString();
    }
    void lanceur() {
        QFETCH(bool, xdg_defini);
        QFETCH(QString, xdg_data_home);
        QFETCH(QStringList, deja_la);
        QFETCH(QString, dossier_attendu);

        QTemporaryDir ici;
        // Canonical, as the fake game's `pwd -P` prints it.
        const QDir racine(QFileInfo(ici.path()).canonicalFilePath());
        QVERIFY(racine.mkpath(QStringLiteral("maison")));
        QVERIFY(ecrire(racine.filePath(QStringLiteral("fichier")), "un fichier, pas un dossier"));
        const QString deplace = racine.filePath(QStringLiteral("deplace"));
        QVERIFY(executer(QStringLiteral("cp"), {QStringLiteral("-a"), prefixe_, deplace}).reussi());
        const QString faux_jeu = deplace + QLatin1Char('/') + chemin_jeu;
        QVERIFY(QFile::remove(faux_jeu) && ecrire(faux_jeu, "#!/bin/sh\npwd -P\n"));
        QVERIFY(QFile::setPermissions(faux_jeu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const QString dossier = dossier_attendu.isEmpty() ? QString() : racine.filePath(dossier_attendu);
        for (const QString& image : deja_la) {
            QVERIFY(racine.mkpath(dossier + QStringLiteral("/img")));
            QVERIFY(ecrire(dossier + QStringLiteral("/img/") + image, image_du_joueur));
        }

        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("HOME"), racine.filePath(QStringLiteral("maison")));
        environnement.remove(QStringLiteral("XDG_DATA_HOME"));
        if (xdg_defini) {
            environnement.insert(QStringLiteral("XDG_DATA_HOME"), xdg_data_home.contains(QLatin1String("%1"))
                                                                      ? xdg_data_home.arg(racine.path())
                                                                      : xdg_data_home);
        }
        const ResultatCommande lancement =
            executer(deplace + QLatin1Char('/') + chemin_lanceur, {}, environnement, racine.path());

        if (dossier.isEmpty()) {
            QCOMPARE(lancement.code, 1);
            QVERIFY2(lancement.sortie.isEmpty(), "le jeu a ete lance");
            QVERIFY2(lancement.erreurs.contains(
                         racine.filePath(QStringLiteral("fichier/donnees/zelk-flechettes"))),
                     qPrintable(lancement.erreurs));
            return;
        }
        QVERIFY2(lancement.reussi(), qPrintable(lancement.compte_rendu()));
        QCOMPARE(lancement.sortie.trimmed(), dossier);
        for (const QString& image : images) {
            const QByteArray attendu =
                deja_la.contains(image)
                    ? image_du_joueur
                    : contenu(deplace + QLatin1Char('/') + images_installees + QLatin1Char('/') + image);
            QVERIFY2(contenu(dossier + QStringLiteral("/img/") + image) == attendu, qPrintable(image));
        }
    }

    // The real game through the installed launcher, on a screen of its own,
    // played to its recap: the chart lands in the per-user folder only.
    void partie_jusqu_au_recap() {
        ServeurX serveur({965, 767});
        QVERIFY2(serveur.erreur().isEmpty(), qPrintable(serveur.erreur()));
        QTemporaryDir ici;
        const QString dossier = ici.filePath(QStringLiteral("donnees/zelk-flechettes"));
        const QStringList prefixe_avant = inventaire(prefixe_);

        QProcessEnvironment environnement = serveur.environnement();
        environnement.insert(QStringLiteral("HOME"), ici.filePath(QStringLiteral("maison")));
        environnement.insert(QStringLiteral("XDG_DATA_HOME"), ici.filePath(QStringLiteral("donnees")));
        QProcess partie;
        partie.setProcessEnvironment(environnement);
        partie.setWorkingDirectory(ici.path());
        partie.setProcessChannelMode(QProcess::ForwardedChannels);
        partie.start(installe(chemin_lanceur), {});
        QVERIFY2(partie.waitForStarted(), qPrintable(partie.errorString()));

        const QString fenetre =
            serveur.attendre_fenetre(QStringLiteral("Menu | Jeu fléchettes Zelk"), attente_ms);
        QVERIFY2(!fenetre.isEmpty(), "aucune fenetre du menu n'est apparue");
        // The launcher has become the game, running in the per-user folder.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(partie.processId())).canonicalFilePath(),
                 QDir(dossier).canonicalPath());
        for (const QString& image : images) {
            QCOMPARE(contenu(dossier + QStringLiteral("/img/") + image),
                     contenu(installe(images_installees + QLatin1Char('/') + image)));
        }

        // Unlimited turns, Stop at once, and on to the recap.
        const QPoint origine = serveur.geometrie(fenetre).topLeft();
        QVERIFY(serveur.cliquer(origine + bouton_jouer));
        QVERIFY(!serveur.attendre_fenetre(QStringLiteral("Choix du mode de jeu"), attente_ms).isEmpty());
        QVERIFY(serveur.cliquer(origine + bouton_tours_infinis));
        QVERIFY(!serveur.attendre_fenetre(QStringLiteral("Jeu fléchettes Zelk"), attente_ms).isEmpty());
        QVERIFY(serveur.cliquer(origine + bouton_stop));
        QVERIFY(serveur.cliquer(origine + bouton_recap));
        const QString recap = dossier + QStringLiteral("/img/recap.jpg");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recap), attente_ms);

        QVERIFY(serveur.demander_fermeture(fenetre));
        QVERIFY2(partie.waitForFinished(attente_ms), "le jeu tourne encore");
        QCOMPARE(partie.exitStatus(), QProcess::NormalExit);
        QCOMPARE(partie.exitCode(), 0);
        QVERIFY(!QImage(recap).isNull());
        QCOMPARE(inventaire(prefixe_), prefixe_avant);
        QVERIFY(!QFile::exists(ici.filePath(QStringLiteral("img"))));
    }
};

QTEST_GUILESS_MAIN(TestInstallation)
#include "test_installation.moc"

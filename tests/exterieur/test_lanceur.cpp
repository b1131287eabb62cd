// The installed launcher alone, in a moved copy of the installed tree whose
// game is a small script: the per-user folder it prepares by environment,
// the pictures it heals, its options, its refusals, and the private folder
// it plays from when the per-user one cannot be brought in step.

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include "arbre_installe.h"
#include "commande_externe.h"
#include "fichiers.h"

namespace {

const QStringList images = {QStringLiteral("bg.jpg"), QStringLiteral("bg2.jpg"), QStringLiteral("logo.ico")};
constexpr int attente_ms = 20000;

// Says where it was started, as the real game would read img/ there.
const QByteArray jeu_qui_dit_ou = "#!/bin/sh\npwd -P\n";
// Says where it was started and which pictures it finds there (their bytes
// end to end, hashed), then writes its chart there.
const QByteArray jeu_qui_verifie =
    "#!/bin/sh\npwd -P\ncat img/bg.jpg img/bg2.jpg img/logo.ico | md5sum\necho graphique > img/recap.jpg && echo "
    "ecrit\n";

}  // namespace

class TestLanceur : public QObject {
    Q_OBJECT

    QTemporaryDir temporaire_;
    QString prefixe_;
    QTemporaryDir ici_;
    QDir racine_;
    QStringList immuables_;

    // No one may write in `chemin` any more, root included: mode bits stop
    // a player, only the immutable attribute stops root (chattr, e2fsprogs).
    // Undone after each test. False if that could not be done.
    bool interdire_ecriture(const QString& chemin) {
        if (!QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther)) {
            return false;
        }
        if (::geteuid() != 0) {
            return true;
        }
        immuables_.append(chemin);
        return executer(QStringLiteral("chattr"), {QStringLiteral("+i"), chemin}).reussi();
    }

    // A moved copy of the installed tree, under this test's folder, whose
    // game is `script`; the path of its launcher.
    QString lanceur_avec(const QByteArray& script) {
        const QString deplace = racine_.filePath(QStringLiteral("deplace"));
        QDir(deplace).removeRecursively();
        if (!executer(QStringLiteral("cp"), {QStringLiteral("-a"), prefixe_, deplace}).reussi()) {
            return {};
        }
        const QString faux_jeu = deplace + QLatin1Char('/') + installe::jeu;
        if (!QFile::remove(faux_jeu) || !ecrire(faux_jeu, script) ||
            !QFile::setPermissions(faux_jeu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            return {};
        }
        return deplace + QLatin1Char('/') + installe::lanceur;
    }
    QString installee(const QString& image) const {
        return racine_.filePath(QStringLiteral("deplace/") + installe::images + QLatin1Char('/') + image);
    }
    // A player's session with a home under this test's folder, no data
    // folder set, and a platform that needs no display.
    QProcessEnvironment session() const {
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("HOME"), racine_.filePath(QStringLiteral("maison")));
        environnement.insert(QStringLiteral("TMPDIR"), racine_.filePath(QStringLiteral("tmp")));
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const char* nom : {"XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environnement.remove(QLatin1String(nom));
        }
        return environnement;
    }
    // The per-user folder given to a player (nobody) with a stale copy of
    // `image` in it, and, where the launcher once put its copy under a
    // name from its process id, the player's links to a file only root may
    // write, for each of the next few thousand process ids.
    bool planter_liens(const QString& dossier_images, const QString& image) {
        const QString secret = racine_.filePath(QStringLiteral("secret"));
        if (!ecrire(dossier_images + QLatin1Char('/') + image, "copie d'avant") || !ecrire(secret, "a root") ||
            !QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner)) {
            return false;
        }
        const qint64 dernier = contenu(QStringLiteral("/proc/sys/kernel/ns_last_pid")).trimmed().toLongLong();
        for (qint64 pid = dernier + 1; pid <= dernier + 3000; ++pid) {
            const QString lien = QStringLiteral("%1/.%2.%3").arg(dossier_images, image).arg(pid);
            if (!QFile::link(secret, lien)) {
                return false;
            }
        }
        const QStringList joueur{QStringLiteral("-R"), QStringLiteral("-h"), QStringLiteral("65534:65534"),
                                 dossier_par_defaut()};
        return executer(QStringLiteral("chown"), joueur).reussi();
    }
    QString dossier_par_defaut() const {
        return racine_.filePath(QStringLiteral("maison/.local/share/zelk-flechettes"));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(temporaire_.isValid() && ici_.isValid());
        prefixe_ = temporaire_.filePath(QStringLiteral("prefixe"));
        const ResultatCommande installation = installe::installer(prefixe_);
        QVERIFY2(installation.reussi(), qPrintable(installation.compte_rendu()));
        // Canonical, as the fake game's `pwd -P` prints it.
        racine_ = QDir(QFileInfo(ici_.path()).canonicalFilePath());
    }
    void cleanup() {
        for (const QString& chemin : std::as_const(immuables_)) {
            executer(QStringLiteral("chattr"), {QStringLiteral("-i"), chemin});
        }
        immuables_.clear();
        for (QDirIterator it(racine_.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    void init() {
        for (const char* dossier : {"maison", "donnees", "tmp"}) {
            QDir(racine_.filePath(QLatin1String(dossier))).removeRecursively();
            QVERIFY(racine_.mkpath(QLatin1String(dossier)));
        }
        QVERIFY(ecrire(racine_.filePath(QStringLiteral("fichier")), "un fichier, pas un dossier"));
    }

    // The per-user folder by environment, or the refusal and its reason.
    void dossier_du_joueur_data() {
        QTest::addColumn<QStringList>("variables");    // NAME=value; %1: this test's folder; NAME alone: unset
        QTest::addColumn<QString>("dossier_attendu");  // in this test's folder; empty: refused
        QTest::addColumn<QString>("raison");           // in the refusal's message
        const QString par_defaut = QStringLiteral("maison/.local/share/zelk-flechettes");
        QTest::newRow("first start") << QStringList{QStringLiteral("XDG_DATA_HOME=%1/donnees")}
                                     << QStringLiteral("donnees/zelk-flechettes") << QString();
        QTest::newRow("XDG_DATA_HOME unset") << QStringList() << par_defaut << QString();
        QTest::newRow("XDG_DATA_HOME empty")
            << QStringList{QStringLiteral("XDG_DATA_HOME=")} << par_defaut << QString();
        QTest::newRow("XDG_DATA_HOME relative: ignored")
            << QStringList{QStringLiteral("XDG_DATA_HOME=donnees")} << par_defaut << QString();
        QTest::newRow("HOME unset, XDG_DATA_HOME enough")
            << QStringList{QStringLiteral("HOME"), QStringLiteral("XDG_DATA_HOME=%1/donnees")}
            << QStringLiteral("donnees/zelk-flechettes") << QString();
        QTest::newRow("HOME unset, no XDG_DATA_HOME: refused, no /.local/share")
            << QStringList{QStringLiteral("HOME")} << QString() << QStringLiteral("HOME n'est pas défini");
        QTest::newRow("HOME empty, no XDG_DATA_HOME: refused")
            << QStringList{QStringLiteral("HOME=")} << QString() << QStringLiteral("HOME n'est pas défini");
        QTest::newRow("HOME relative, no XDG_DATA_HOME: refused, no folder where it starts")
            << QStringList{QStringLiteral("HOME=rel home")} << QString()
            << QStringLiteral("HOME n'est pas un chemin absolu (« rel home »)");
        QTest::newRow("HOME relative, XDG_DATA_HOME enough")
            << QStringList{QStringLiteral("HOME=rel home"), QStringLiteral("XDG_DATA_HOME=%1/donnees")}
            << QStringLiteral("donnees/zelk-flechettes") << QString();
    }
    void dossier_du_joueur() {
        QFETCH(QStringList, variables);
        QFETCH(QString, dossier_attendu);
        QFETCH(QString, raison);
        QProcessEnvironment environnement = session();
        for (const QString& variable : variables) {
            const QString valeur = variable.section(QLatin1Char('='), 1).replace(QStringLiteral("%1"), racine_.path());
            if (variable.contains(QLatin1Char('='))) {
                environnement.insert(variable.section(QLatin1Char('='), 0, 0), valeur);
            } else {
                environnement.remove(variable);
            }
        }
        const QString lanceur = lanceur_avec(jeu_qui_dit_ou);
        QVERIFY(!lanceur.isEmpty());
        const QStringList ici_avant = racine_.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const ResultatCommande lancement = executer(lanceur, {}, environnement, racine_.path());

        if (dossier_attendu.isEmpty()) {
            QCOMPARE(lancement.code, 1);
            QVERIFY2(lancement.sortie.isEmpty(), "le jeu a ete lance");
            QVERIFY2(lancement.erreurs.contains(QString(raison).replace(QStringLiteral("%1"), racine_.path())),
                     qPrintable(lancement.erreurs));
            QVERIFY(!QFileInfo::exists(QStringLiteral("/.local/share/zelk-flechettes")));
            // Nothing made in the folder it was started from either.
            QCOMPARE(racine_.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), ici_avant);
            return;
        }
        QVERIFY2(lancement.reussi(), qPrintable(lancement.compte_rendu()));
        const QString dossier = racine_.filePath(dossier_attendu);
        QCOMPARE(lancement.sortie.trimmed(), dossier);
        for (const QString& image : images) {
            QVERIFY2(contenu(dossier + QStringLiteral("/img/") + image) == contenu(installee(image)),
                     qPrintable(image));
        }
    }

    // The player's copy of bg.jpg, found in each state: after a start, every
    // copy is a regular file with the installed bytes, no temporary file is
    // left, and a copy that was right already was not written again.
    void soins_des_images_data() {
        QTest::addColumn<QString>("etat");
        QTest::newRow("missing: copied") << QStringLiteral("absente");
        QTest::newRow("identical: left, with its time") << QStringLiteral("identique");
        QTest::newRow("changed (an upgrade of the game): replaced") << QStringLiteral("changee");
        QTest::newRow("cut short (a full disk): replaced") << QStringLiteral("tronquee");
        QTest::newRow("a FIFO, which would hang the game: replaced") << QStringLiteral("fifo");
        QTest::newRow("a link to a FIFO: replaced") << QStringLiteral("lien");
        QTest::newRow("a folder with files in it: replaced") << QStringLiteral("dossier");
    }
    void soins_des_images() {
        QFETCH(QString, etat);
        const QString lanceur = lanceur_avec(jeu_qui_dit_ou);
        QVERIFY(!lanceur.isEmpty());
        const QString dossier_images = dossier_par_defaut() + QStringLiteral("/img");
        QVERIFY(QDir().mkpath(dossier_images));
        const QString copie = dossier_images + QStringLiteral("/bg.jpg");
        const QByteArray octets = contenu(installee(QStringLiteral("bg.jpg")));
        const QDateTime autrefois(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::utc());
        if (etat == QLatin1String("identique")) {
            QVERIFY(ecrire(copie, octets));
            QFile fichier(copie);
            QVERIFY(fichier.open(QIODevice::ReadWrite) &&
                    fichier.setFileTime(autrefois, QFileDevice::FileModificationTime));
        } else if (etat == QLatin1String("changee")) {
            QVERIFY(ecrire(copie, "image du joueur"));
        } else if (etat == QLatin1String("tronquee")) {
            QVERIFY(ecrire(copie, octets.left(octets.size() / 2)));
        } else if (etat == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(qPrintable(copie), 0644), 0);
        } else if (etat == QLatin1String("lien")) {
            const QString fifo = racine_.filePath(QStringLiteral("fifo"));
            QFile::remove(fifo);
            QCOMPARE(::mkfifo(qPrintable(fifo), 0644), 0);
            QVERIFY(QFile::link(fifo, copie));
        } else if (etat == QLatin1String("dossier")) {
            QVERIFY(QDir().mkpath(copie + QStringLiteral("/dedans")));
        }

        const ResultatCommande lancement = executer(lanceur, {}, session(), racine_.path(), attente_ms);
        QVERIFY2(lancement.reussi(), qPrintable(lancement.compte_rendu()));
        QCOMPARE(QDir(dossier_images).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList(images));
        for (const QString& image : images) {
            const QFileInfo fichier(dossier_images + QLatin1Char('/') + image);
            QVERIFY2(fichier.isFile() && !fichier.isSymLink(), qPrintable(image));
            QVERIFY2(contenu(fichier.filePath()) == contenu(installee(image)), qPrintable(image));
        }
        if (etat == QLatin1String("identique")) {
            QCOMPARE(QFileInfo(copie).lastModified().toUTC(), autrefois);
        }
    }

    // Answers without starting the game, or refuses what it does not know.
    void options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");   // contained in standard output
        QTest::addColumn<QString>("erreurs");  // contained in standard error
        const QString utilisation = QStringLiteral("Utilisation : zelk-flechettes [-h | --help | --version]");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << utilisation << QString();
        QTest::newRow("-h, as --help") << QStringList{QStringLiteral("-h")} << 0 << utilisation << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                                   << QStringLiteral("zelk-flechettes " ZELK_VERSION "\n") << QString();
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--aide")} << 2 << QString()
                                        << QStringLiteral("option inconnue « --aide »");
        QTest::newRow("two options") << QStringList{QStringLiteral("--help"), QStringLiteral("--version")} << 2
                                     << QString() << QStringLiteral("une seule option à la fois");
    }
    void options() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreurs);
        const QString lanceur = lanceur_avec(jeu_qui_dit_ou);
        QVERIFY(!lanceur.isEmpty());
        // No display either: an answer needs no window.
        QProcessEnvironment environnement = session();
        environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const ResultatCommande lancement = executer(lanceur, arguments, environnement, racine_.path());
        QVERIFY2(lancement.termine, qPrintable(lancement.compte_rendu()));
        QCOMPARE(lancement.code, code);
        QVERIFY2(lancement.sortie.contains(sortie) && lancement.erreurs.contains(erreurs),
                 qPrintable(lancement.compte_rendu()));
        if (code == 0) {
            QVERIFY(lancement.erreurs.isEmpty());
        } else {
            QVERIFY(lancement.sortie.isEmpty());
        }
        QVERIFY2(!QFileInfo::exists(dossier_par_defaut()), "le jeu a ete prepare");
    }

    // Where Qt would abort in English, the launcher says why in French.
    void affichage_data() {
        QTest::addColumn<QStringList>("variables");  // NAME=value, over a session with no display at all
        QTest::addColumn<bool>("lance");
        QTest::newRow("no display") << QStringList() << false;
        QTest::newRow("xcb asked for, no DISPLAY") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << false;
        QTest::newRow("DISPLAY") << QStringList{QStringLiteral("DISPLAY=:99")} << true;
        QTest::newRow("WAYLAND_DISPLAY") << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-0")} << true;
        QTest::newRow("a platform without a display, left to Qt")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen")} << true;
    }
    void affichage() {
        QFETCH(QStringList, variables);
        QFETCH(bool, lance);
        QProcessEnvironment environnement = session();
        environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (const QString& variable : variables) {
            environnement.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        }
        const QString lanceur = lanceur_avec(jeu_qui_dit_ou);
        QVERIFY(!lanceur.isEmpty());
        const ResultatCommande lancement = executer(lanceur, {}, environnement, racine_.path());
        if (lance) {
            QVERIFY2(lancement.reussi(), qPrintable(lancement.compte_rendu()));
            QCOMPARE(lancement.sortie.trimmed(), dossier_par_defaut());
            return;
        }
        QVERIFY2(lancement.termine, qPrintable(lancement.compte_rendu()));
        QCOMPARE(lancement.code, 1);
        QVERIFY2(lancement.sortie.isEmpty(), "le jeu a ete lance");
        QVERIFY2(lancement.erreurs.startsWith(QStringLiteral("zelk-flechettes : aucun affichage disponible")),
                 qPrintable(lancement.erreurs));
    }

    // Where the per-user folder cannot be brought in step, the launcher says
    // so and plays from a private folder instead: the installed pictures
    // there, the chart written, the folder gone once the game ends.
    void dossier_prive_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("tmpdir");  // relative to this test's folder, where the launcher starts
        QTest::newRow("data folder cannot be made (a file in its way)")
            << QStringLiteral("fichier") << QStringLiteral("%1/tmp");
        QTest::newRow("pictures current, folder not writable: the chart could not be written")
            << QStringLiteral("lecture seule") << QStringLiteral("%1/tmp");
        QTest::newRow("picture changed by an upgrade, folder not writable")
            << QStringLiteral("lecture seule, image changee") << QStringLiteral("%1/tmp");
        QTest::newRow("a folder in place of a picture that cannot be removed")
            << QStringLiteral("dossier inamovible") << QStringLiteral("%1/tmp");
        QTest::newRow("relative TMPDIR: the private folder still goes")
            << QStringLiteral("fichier") << QStringLiteral("tmp");
        QTest::newRow("root with a player's HOME: the player's folder untouched, their links not followed")
            << QStringLiteral("dossier d'un joueur") << QStringLiteral("%1/tmp");
    }
    void dossier_prive() {
        QFETCH(QString, cas);
        QFETCH(QString, tmpdir);
        const QString lanceur = lanceur_avec(jeu_qui_verifie);
        QVERIFY(!lanceur.isEmpty());
        QProcessEnvironment environnement = session();
        environnement.insert(QStringLiteral("TMPDIR"), QString(tmpdir).replace(QStringLiteral("%1"), racine_.path()));
        const QString dossier_images = dossier_par_defaut() + QStringLiteral("/img");
        if (cas == QLatin1String("fichier")) {
            environnement.insert(QStringLiteral("XDG_DATA_HOME"), racine_.filePath(QStringLiteral("fichier/donnees")));
        } else {
            QVERIFY(executer(lanceur, {}, session(), racine_.path()).reussi());
            QVERIFY(QFile::remove(dossier_images + QStringLiteral("/recap.jpg")));
            if (cas == QLatin1String("lecture seule, image changee")) {
                QVERIFY(ecrire(dossier_images + QStringLiteral("/bg.jpg"), "image d'avant la mise a jour"));
            }
            if (cas == QLatin1String("dossier d'un joueur")) {
                if (::geteuid() != 0) {
                    QSKIP("only root can give a folder to a player");
                }
                QVERIFY(planter_liens(dossier_images, QStringLiteral("bg.jpg")));
            } else if (cas == QLatin1String("dossier inamovible")) {
                const QString copie = dossier_images + QStringLiteral("/bg.jpg");
                QVERIFY(QFile::remove(copie) && QDir().mkpath(copie) && ecrire(copie + QStringLiteral("/dedans"), "x"));
                QVERIFY(interdire_ecriture(copie + QStringLiteral("/dedans")) && interdire_ecriture(copie));
            } else if (cas != QLatin1String("dossier d'un joueur")) {
                QVERIFY(interdire_ecriture(dossier_images));
            }
        }
        const QStringList avant = inventaire(dossier_par_defaut());

        const ResultatCommande lancement = executer(lanceur, {}, environnement, racine_.path());
        QVERIFY2(lancement.reussi(), qPrintable(lancement.compte_rendu()));
        QVERIFY2(lancement.erreurs.contains(QStringLiteral("ne peut pas être mis à jour : la partie se joue dans un "
                                                           "dossier privé, effacé à sa fin.")),
                 qPrintable(lancement.erreurs));
        const QStringList lignes = lancement.sortie.split(QLatin1Char('\n'));
        QVERIFY2(lignes.size() >= 3, qPrintable(lancement.sortie));
        QVERIFY2(lignes[0].startsWith(racine_.filePath(QStringLiteral("tmp/zelk-flechettes."))), qPrintable(lignes[0]));
        QByteArray installees;
        for (const QString& image : images) {
            installees += contenu(installee(image));
        }
        QCOMPARE(lignes[1],
                 QString::fromLatin1(QCryptographicHash::hash(installees, QCryptographicHash::Md5).toHex() + "  -"));
        QCOMPARE(lignes[2], QStringLiteral("ecrit"));
        QCOMPARE(QDir(racine_.filePath(QStringLiteral("tmp")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(!QFileInfo::exists(dossier_images + QStringLiteral("/recap.jpg")));
        if (cas == QLatin1String("dossier d'un joueur")) {
            QCOMPARE(contenu(racine_.filePath(QStringLiteral("secret"))), QByteArray("a root"));
            QCOMPARE(inventaire(dossier_par_defaut()), avant);
        }
    }
};

QTEST_GUILESS_MAIN(TestLanceur)
#include "test_lanceur.moc"

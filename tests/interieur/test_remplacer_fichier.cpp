// How a file is replaced, on a few bytes: whole or not at all, never
// through a link; in a folder that takes no new file, the one already there
// is overwritten in place but never through a link and never cut; a
// temporary file that a killed writer left beside the name goes at the next
// write.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "disque_plein.h"
#include "fichiers.h"
#include "plateforme/systeme.h"

namespace {

// When asked, permission bits bind while it lives, even for root: root's
// file-system uid becomes nobody's, which drops its override of them.
class DroitsOrdinaires {
public:
    explicit DroitsOrdinaires(bool demandes) : root_(demandes && ::geteuid() == 0) {
        if (root_) {
            ::setfsuid(personne);
        }
    }
    ~DroitsOrdinaires() { rendre(); }
    void rendre() {
        if (root_) {
            ::setfsuid(0);
            root_ = false;
        }
    }
    DroitsOrdinaires(const DroitsOrdinaires&) = delete;
    DroitsOrdinaires& operator=(const DroitsOrdinaires&) = delete;

private:
    static constexpr uid_t personne = 65534;
    bool root_;
};

// A folder that takes no new file, and a file that anyone (nobody too) may
// overwrite.
constexpr QFile::Permissions lecture_seule =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions pour_tous = lecture_seule | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// Bytes that tell one version from another wherever they are cut.
QByteArray octets(char lettre, int taille) {
    QByteArray resultat(taille, lettre);
    for (int i = 0; i < taille; i += 100) {
        resultat[i] = '\n';
    }
    return resultat;
}

bool remplacer(const QString& chemin, const QByteArray& nouveau, QString* raison) {
    return remplacer_fichier(QFile::encodeName(chemin), nouveau, raison);
}

// A temporary name of the game's own beside img/recap.jpg.
const QString reste_du_jeu = QStringLiteral("recap.jpg.0123abcd.tmp");

// A lock on a folder, as another copy of the game (shared) or another
// program (exclusive) holds it. Should a writer wait for the exclusive one,
// it is let go after a while, so that the test fails on `a_cede()` instead
// of hanging.
class VerrouTenu {
public:
    VerrouTenu(const QString& dossier, int mode)
        : descripteur_(::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (mode != 0 && ::flock(descripteur_, mode) == 0 && mode == LOCK_EX) {
            cedeur_ = std::thread([this] {
                using namespace std::chrono_literals;
                const auto patience = std::chrono::steady_clock::now() + 10s;
                while (!fin_ && std::chrono::steady_clock::now() < patience) {
                    std::this_thread::sleep_for(50ms);
                }
                if (!fin_) {
                    cede_ = true;
                    ::flock(descripteur_, LOCK_UN);
                }
            });
        }
    }
    ~VerrouTenu() {
        fin_ = true;
        if (cedeur_.joinable()) {
            cedeur_.join();
        }
        ::close(descripteur_);
    }
    VerrouTenu(const VerrouTenu&) = delete;
    VerrouTenu& operator=(const VerrouTenu&) = delete;

    bool a_cede() const { return cede_; }

private:
    int descripteur_;
    std::atomic<bool> fin_{false};
    std::atomic<bool> cede_{false};
    std::thread cedeur_;
};

}  // namespace

class TestRemplacerFichier : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void remplace_sans_rien_laisser();
    void dossier_qui_ne_prend_rien_data();
    void dossier_qui_ne_prend_rien();
    void ce_qui_porte_le_nom_data();
    void ce_qui_porte_le_nom();
    void disque_plein_data();
    void disque_plein();
    void dossier_au_nom_hors_utf8();
    void sur_place_data();
    void sur_place();
    void restes_d_une_ecriture_interrompue_data();
    void restes_d_une_ecriture_interrompue();
};

void TestRemplacerFichier::remplace_sans_rien_laisser() {
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("recap.jpg"));
    QVERIFY(ecrire(chemin, octets('a', 2000)));
    const QByteArray apres = octets('n', 3000);

    QString raison;
    QVERIFY2(remplacer(chemin, apres, &raison), qPrintable(raison));

    QCOMPARE(contenu(chemin), apres);
    QCOMPARE(entrees(dossier.path()), QStringList{QStringLiteral("recap.jpg")});
}

void TestRemplacerFichier::dossier_qui_ne_prend_rien_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<int>("erreur");  // the system's reason
    QTest::newRow("missing folder") << QStringLiteral("absent") << ENOENT;
    QTest::newRow("a file in place of the folder") << QStringLiteral("fichier") << ENOTDIR;
    QTest::newRow("read-only folder, nothing in it") << QStringLiteral("lecture_seule") << EACCES;
}

void TestRemplacerFichier::dossier_qui_ne_prend_rien() {
    QFETCH(QString, cas);
    QFETCH(int, erreur);
    QTemporaryDir racine;
    QVERIFY(QFile::setPermissions(racine.path(), lecture_seule | QFile::WriteOwner));
    const QString dossier = racine.filePath(cas);
    if (cas == QLatin1String("fichier")) {
        QVERIFY(ecrire(dossier, {}));
    } else if (cas == QLatin1String("lecture_seule")) {
        QVERIFY(QDir(racine.path()).mkdir(cas));
        QVERIFY(QFile::setPermissions(dossier, lecture_seule));
    }
    const QStringList avant = entrees(racine.path());

    QString raison;
    bool ecrit = true;
    {
        DroitsOrdinaires droits(cas == QLatin1String("lecture_seule"));
        ecrit = remplacer(dossier + QStringLiteral("/recap.jpg"), octets('n', 100), &raison);
    }
    const QStringList dans_dossier = entrees(dossier);
    QFile::setPermissions(dossier, lecture_seule | QFile::WriteOwner);

    QVERIFY(!ecrit);
    QCOMPARE(raison, raison_systeme(erreur));
    QVERIFY(dans_dossier.isEmpty());
    QCOMPARE(entrees(racine.path()), avant);
}

// What stands at img/recap.jpg before the write. A link is replaced, never
// written through; a folder where no file can be created still takes the
// new bytes over a regular file in it, and only there.
void TestRemplacerFichier::ce_qui_porte_le_nom_data() {
    QTest::addColumn<QString>("en_place");
    QTest::addColumn<bool>("dossier_en_lecture_seule");
    QTest::addColumn<bool>("ecrit");

    QTest::newRow("link to a file outside: replaced, not followed") << "lien" << false << true;
    QTest::newRow("dangling link: replaced, nothing made at its end") << "lien_pendant" << false << true;
    QTest::newRow("read-only folder, writable file: written in place") << "fichier" << true << true;
    QTest::newRow("read-only folder, link: not followed") << "lien" << true << false;
    QTest::newRow("read-only folder, dangling link: nothing made") << "lien_pendant" << true << false;
    QTest::newRow("read-only folder, FIFO: neither waited on nor written") << "tube" << true << false;
}

void TestRemplacerFichier::ce_qui_porte_le_nom() {
    QFETCH(QString, en_place);
    QFETCH(bool, dossier_en_lecture_seule);
    QFETCH(bool, ecrit);
    QTemporaryDir racine;
    QVERIFY(QFile::setPermissions(racine.path(), lecture_seule | QFile::WriteOwner));
    QVERIFY(QDir(racine.path()).mkdir(QStringLiteral("img")));
    const QString dossier = racine.filePath(QStringLiteral("img"));
    const QString chemin = dossier + QStringLiteral("/recap.jpg");
    // A file of the player's outside img/, that anyone could overwrite.
    const QString dehors = racine.filePath(QStringLiteral("dehors.txt"));
    const QString absent = racine.filePath(QStringLiteral("absent.txt"));
    const QByteArray precieux("a garder");
    QVERIFY(ecrire(dehors, precieux));
    QVERIFY(QFile::setPermissions(dehors, pour_tous));

    if (en_place == QLatin1String("fichier")) {
        QVERIFY(ecrire(chemin, octets('a', 2000)));
        QVERIFY(QFile::setPermissions(chemin, pour_tous));
    } else if (en_place == QLatin1String("lien")) {
        QVERIFY(QFile::link(dehors, chemin));
    } else if (en_place == QLatin1String("lien_pendant")) {
        QVERIFY(QFile::link(absent, chemin));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0666), 0);
    }
    if (dossier_en_lecture_seule) {
        QVERIFY(QFile::setPermissions(dossier, lecture_seule));
    }

    const QByteArray apres = octets('n', 3000);
    QString raison;
    bool resultat = false;
    {
        DroitsOrdinaires droits(dossier_en_lecture_seule);
        resultat = remplacer(chemin, apres, &raison);
    }
    QFile::setPermissions(dossier, lecture_seule | QFile::WriteOwner);

    QCOMPARE(resultat, ecrit);
    QCOMPARE(contenu(dehors), precieux);
    QVERIFY(!QFileInfo::exists(absent));
    QCOMPARE(entrees(dossier), QStringList{QStringLiteral("recap.jpg")});
    if (ecrit) {
        QVERIFY(!QFileInfo(chemin).isSymLink());
        QCOMPARE(contenu(chemin), apres);
    } else {
        QCOMPARE(raison, raison_systeme(EACCES));
        QCOMPARE(QFileInfo(chemin).isSymLink(), en_place.startsWith(QLatin1String("lien")));
    }
}

void TestRemplacerFichier::disque_plein_data() {
    QTest::addColumn<int>("manque");  // bytes of the new file that do not fit
    QTest::newRow("full at the last byte") << 1;
    QTest::newRow("full halfway") << 1500;
}

// The new file fills the disk beside the previous one, which stays whole.
void TestRemplacerFichier::disque_plein() {
    QFETCH(int, manque);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("recap.jpg"));
    const QByteArray avant = octets('a', 2000);
    QVERIFY(ecrire(chemin, avant));
    const QByteArray apres = octets('n', 3000);

    QString raison;
    bool ecrit = true;
    {
        const DisquePlein disque(apres.size() - manque);
        ecrit = remplacer(chemin, apres, &raison);
    }

    QVERIFY(!ecrit);
    QCOMPARE(raison, raison_systeme(EFBIG));
    QCOMPARE(contenu(chemin), avant);
    QCOMPARE(entrees(dossier.path()), QStringList{QStringLiteral("recap.jpg")});
}

// A folder named "café" in Latin-1, as an older system would have made it:
// its name is no valid UTF-8, and the game runs in it all the same.
void TestRemplacerFichier::dossier_au_nom_hors_utf8() {
    QTemporaryDir racine;
    const QByteArray cafe = QFile::encodeName(racine.path()) + "/caf\xe9";
    const QByteArray img = cafe + "/img";
    const QByteArray chemin = img + "/recap.jpg";
    const QString precedent = QDir::currentPath();
    const auto nettoyage = qScopeGuard([&] {
        QDir::setCurrent(precedent);
        ::unlink(chemin.constData());
        ::rmdir(img.constData());
        ::rmdir(cafe.constData());
    });
    QCOMPARE(::mkdir(cafe.constData(), 0700), 0);
    QCOMPARE(::mkdir(img.constData(), 0700), 0);
    QCOMPARE(::chdir(cafe.constData()), 0);
    const QByteArray apres = octets('n', 300);

    QString raison;
    QVERIFY2(remplacer(QStringLiteral("img/recap.jpg"), apres, &raison), qPrintable(raison));

    QFile fichier;
    const int descripteur = ::open(chemin.constData(), O_RDONLY);
    QVERIFY(descripteur >= 0);
    QVERIFY(fichier.open(descripteur, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(fichier.readAll(), apres);
}

// img/ takes no new file, so the chart can only go over the one there.
void TestRemplacerFichier::sur_place_data() {
    QTest::addColumn<bool>("lien_dur");     // img/recap.jpg is a second name of a file outside img/
    QTest::addColumn<int>("taille_avant");  // of the previous file
    QTest::addColumn<int>("taille_apres");  // of the new one
    QTest::addColumn<int>("limite");        // bytes a file may grow to, as on a disk that fills up; 0: none
    QTest::addColumn<int>("erreur");        // the reason given, 0 when written

    QTest::newRow("lone file: overwritten in place") << false << 2000 << 3000 << 0 << 0;
    QTest::newRow("hard link to a file outside img: neither written") << true << 2000 << 3000 << 0 << EACCES;
    QTest::newRow("disk full at the new file's last byte: previous whole") << false << 2000 << 3000 << 2999 << EFBIG;
    QTest::newRow("disk full inside the previous file: previous whole") << false << 2000 << 3000 << 1000 << EFBIG;
    QTest::newRow("disk full, new file shorter than the room: written") << false << 5000 << 3000 << 4000 << 0;
}

void TestRemplacerFichier::sur_place() {
    QFETCH(bool, lien_dur);
    QFETCH(int, taille_avant);
    QFETCH(int, taille_apres);
    QFETCH(int, limite);
    QFETCH(int, erreur);
    QTemporaryDir racine;
    QVERIFY(QFile::setPermissions(racine.path(), lecture_seule | QFile::WriteOwner));
    const QString dossier = racine.filePath(QStringLiteral("img"));
    const QString chemin = dossier + QStringLiteral("/recap.jpg");
    const QString dehors = racine.filePath(QStringLiteral("precieux.txt"));
    QVERIFY(QDir(racine.path()).mkdir(QStringLiteral("img")));
    const QByteArray avant = octets('a', taille_avant);
    const QByteArray precieux = lien_dur ? avant : QByteArrayLiteral("a garder");
    QVERIFY(ecrire(dehors, precieux));
    QVERIFY(QFile::setPermissions(dehors, pour_tous));
    if (lien_dur) {
        QCOMPARE(::link(QFile::encodeName(dehors).constData(), QFile::encodeName(chemin).constData()), 0);
    } else {
        QVERIFY(ecrire(chemin, avant));
        QVERIFY(QFile::setPermissions(chemin, pour_tous));
    }
    QVERIFY(QFile::setPermissions(dossier, lecture_seule));
    const QByteArray apres = octets('n', taille_apres);

    QString raison;
    bool ecrit = false;
    {
        DroitsOrdinaires droits(true);
        std::optional<DisquePlein> disque;
        if (limite > 0) {
            disque.emplace(limite);
        }
        ecrit = remplacer(chemin, apres, &raison);
    }
    QFile::setPermissions(dossier, lecture_seule | QFile::WriteOwner);

    QCOMPARE(ecrit, erreur == 0);
    QCOMPARE(contenu(dehors), precieux);
    QCOMPARE(entrees(dossier), QStringList{QStringLiteral("recap.jpg")});
    if (ecrit) {
        QCOMPARE(contenu(chemin), apres);
    } else {
        QCOMPARE(raison, raison_systeme(erreur));
        QCOMPARE(contenu(chemin), avant);
    }
}

// What stands beside img/recap.jpg at the next write, left there by someone.
// The same name in the folder above img/ stays in every case.
void TestRemplacerFichier::restes_d_une_ecriture_interrompue_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("dossier");  // a folder under that name, not a file
    QTest::addColumn<int>("verrou");    // what someone else holds on img/ now: none, LOCK_SH or LOCK_EX
    QTest::addColumn<bool>("retire");

    QTest::newRow("temporary file of a killed game: removed") << reste_du_jeu << false << 0 << true;
    QTest::newRow("temporary file of a copy writing now: kept") << reste_du_jeu << false << LOCK_SH << false;
    QTest::newRow("folder locked alone by another program: written at once, nothing removed")
        << reste_du_jeu << false << LOCK_EX << false;
    QTest::newRow("folder under a temporary name: kept") << reste_du_jeu << true << 0 << false;
    QTest::newRow("player's backup: kept") << QStringLiteral("recap.jpg.bak") << false << 0 << false;
    QTest::newRow("temporary name without its ending: kept")
        << QStringLiteral("recap.jpg.0123abcd") << false << 0 << false;
    QTest::newRow("temporary name of another file: kept")
        << QStringLiteral("bg.jpg.0123abcd.tmp") << false << 0 << false;
}

void TestRemplacerFichier::restes_d_une_ecriture_interrompue() {
    QFETCH(QString, nom);
    QFETCH(bool, dossier);
    QFETCH(int, verrou);
    QFETCH(bool, retire);
    QTemporaryDir racine;
    QVERIFY(QDir(racine.path()).mkdir(QStringLiteral("img")));
    const QString img = racine.filePath(QStringLiteral("img"));
    const QString reste = img + QLatin1Char('/') + nom;
    const QByteArray moitie = octets('m', 1500);
    if (dossier) {
        QVERIFY(QDir(img).mkdir(nom));
    } else {
        QVERIFY(ecrire(reste, moitie));
    }
    QVERIFY(ecrire(racine.filePath(nom), moitie));
    QVERIFY(ecrire(img + QStringLiteral("/recap.jpg"), octets('a', 2000)));

    QString raison;
    const QByteArray apres = octets('n', 3000);
    bool ecrit = false;
    {
        const VerrouTenu tenu(img, verrou);
        ecrit = remplacer(img + QStringLiteral("/recap.jpg"), apres, &raison);
        QVERIFY(!tenu.a_cede());
    }

    QVERIFY2(ecrit, qPrintable(raison));
    QCOMPARE(contenu(img + QStringLiteral("/recap.jpg")), apres);
    QStringList attendues{QStringLiteral("recap.jpg")};
    if (!retire) {
        attendues.append(nom);
        attendues.sort();
    }
    QCOMPARE(entrees(img), attendues);
    if (!retire && !dossier) {
        QCOMPARE(contenu(reste), moitie);
    }
    QCOMPARE(contenu(racine.filePath(nom)), moitie);
}

QTEST_GUILESS_MAIN(TestRemplacerFichier)
#include "test_remplacer_fichier.moc"

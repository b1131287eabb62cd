// What a blind player hears: Orca, Debian's screen reader, and the built game
// on an Xvfb of their own, played by keyboard as Orca speaks, each key
// pressed once Orca has said the screen it acts on. Screen and window are
// both 800 x 600, so that a point of the window is the same point of the
// screen.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "commande_externe.h"
#include "dossier_jeu.h"
#include "fin_du_jeu.h"
#include "reperes.h"
#include "serveur_x.h"

namespace {

const QString titre_nb_tours = QStringLiteral("Choix du nombre de tours");
constexpr int attente_ms = 20000;

// Inside "COMMENCER", above its text, where the mode choice shows its background.
const QPoint commencer{400, 389};

// Written by Orca's settings below once they have slowed it.
const QString marque_ralentie = QStringLiteral("zelk: Orca ralenti");

// Orca's settings, read at its start from its folder: what it would say goes
// to its standard error, whose lines Python writes out as they end. Its own
// debug file would be written in blocks, long after the words. Each event
// Orca takes from the desktop costs it 50 ms more, as on a busy or slower
// machine, where it falls behind a change of screen: what the game says
// must not depend on Orca keeping up. Orca 43 and Orca 48 name their
// handler differently, and Orca 51 gives it one more argument: whatever it
// is given goes through.
constexpr char reglages_orca[] = R"(import sys
import time
from orca import debug, event_manager
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = sys.stderr

def _ralentir(nom):
    traiter = getattr(event_manager.EventManager, nom)
    def lentement(self, *arguments, **nommes):
        time.sleep(0.05)
        return traiter(self, *arguments, **nommes)
    setattr(event_manager.EventManager, nom, lentement)
    print("zelk: Orca ralenti", file=sys.stderr, flush=True)

for nom in ("_process_object_event", "_processObjectEvent"):
    if hasattr(event_manager.EventManager, nom):
        _ralentir(nom)
        break
)";

// `texte` as Orca says it: its lines run together, whatever ends them.
// Orca 51 writes its words down without a space before ",", ".", ":", ")"
// or "]" ("Score:" for "Score :"), which it says all the same.
QRegularExpression dit(const QString& texte) {
    const QString simple = texte.simplified();
    QString motif;
    for (qsizetype i = 0; i < simple.size(); ++i) {
        motif += QRegularExpression::escape(simple.at(i));
        if (simple.at(i) == QLatin1Char(' ') && i + 1 < simple.size() &&
            QStringLiteral(",.:)]").contains(simple.at(i + 1))) {
            motif += QLatin1Char('?');
        }
    }
    return QRegularExpression(motif + QStringLiteral("(?!\\w)"));
}

// The end of what Orca says in "SPEECH OUTPUT: '...'": the first quote not
// followed by a letter (the voice comes after it, in a form that changes
// with Orca's version); -1 if the line does not end it.
qsizetype fin_de_parole(const QString& ligne) {
    for (qsizetype i = ligne.indexOf(QLatin1Char('\'')); i != -1; i = ligne.indexOf(QLatin1Char('\''), i + 1)) {
        if (i + 1 == ligne.size() || !ligne.at(i + 1).isLetter()) {
            return i;
        }
    }
    return -1;
}

// How the end screen names the outcome, seen from the player's side.
QString verdict(int points_joueur, int points_ordinateur) {
    if (points_ordinateur < points_joueur) {
        return QStringLiteral("Tu as perdu");
    }
    return points_joueur < points_ordinateur ? QStringLiteral("Tu as gagne") : QStringLiteral("Egalite");
}

}  // namespace

// Orca in a ServeurX's session, with nothing of the user's: a home of its
// own, and no speech synthesiser, so that it only writes down what it would
// say. Killed with the object, and whatever ends the test.
class Orca {
public:
    Orca(const ServeurX& serveur, const QString& maison) {
        const QDir dossier(maison);
        dossier.mkpath(QStringLiteral(".local/share/orca"));
        QFile reglages(dossier.filePath(QStringLiteral(".local/share/orca/orca-customizations.py")));
        if (!reglages.open(QIODevice::WriteOnly) || reglages.write(reglages_orca) < 0) {
            erreur_ = QStringLiteral("reglages d'Orca impossibles a ecrire");
            return;
        }
        reglages.close();

        QProcessEnvironment environnement = serveur.environnement();
        environnement.insert(QStringLiteral("HOME"), maison);
        environnement.insert(QStringLiteral("XDG_CONFIG_HOME"), dossier.filePath(QStringLiteral(".config")));
        environnement.insert(QStringLiteral("XDG_DATA_HOME"), dossier.filePath(QStringLiteral(".local/share")));
        environnement.insert(QStringLiteral("XDG_CACHE_HOME"), dossier.filePath(QStringLiteral(".cache")));
        // speech-dispatcher's client finds no synthesiser there, and may not
        // start one: with one and no sound card, Orca stops after its first
        // words.
        environnement.insert(QStringLiteral("SPEECHD_ADDRESS"),
                             QStringLiteral("unix_socket:") + dossier.filePath(QStringLiteral("aucun-synthetiseur")));
        environnement.insert(QStringLiteral("SPEECHD_CMD"), QStringLiteral("/bin/false"));
        processus_.setProcessEnvironment(environnement);
        processus_.setProcessChannelMode(QProcess::MergedChannels);
        // If the test dies, unshare goes with it.
        processus_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });

        // In a process namespace of its own, with its own /proc, Orca sees no
        // other Orca of the user's, beside which it would refuse to start
        // (and which --replace would kill); whatever it starts ends with it
        // once unshare is killed. Root mounts that /proc itself, private
        // first: unshare's --mount-proc would make the root private, which
        // fails inside a chroot. An ordinary user maps itself into a user
        // namespace, where unshare may mount it.
        QStringList arguments{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child")};
        if (geteuid() == 0) {
            arguments << QStringLiteral("--mount") << QStringLiteral("--propagation") << QStringLiteral("unchanged")
                      << QStringLiteral("sh") << QStringLiteral("-c")
                      << QStringLiteral("mount --make-private /proc && mount -t proc proc /proc && exec orca");
        } else {
            arguments << QStringLiteral("--map-current-user") << QStringLiteral("--mount-proc")
                      << QStringLiteral("orca");
        }
        processus_.start(QStringLiteral("unshare"), arguments);
        if (!processus_.waitForStarted()) {
            erreur_ = QStringLiteral("unshare ne demarre pas : ") + processus_.errorString();
        }
    }

    ~Orca() {
        if (processus_.state() != QProcess::NotRunning) {
            processus_.kill();
            processus_.waitForFinished();
        }
    }

    Orca(const Orca&) = delete;
    Orca& operator=(const Orca&) = delete;

    const QString& erreur() const { return erreur_; }

    // The first thing said, after what earlier waits heard, that `motif`
    // matches, its lines run together; waited for at most `attente_ms`. No
    // match if nothing of the kind was said in time.
    QRegularExpressionMatch entendre(const QRegularExpression& motif, int attente_ms = ::attente_ms) {
        const QDeadlineTimer limite(attente_ms);
        for (;;) {
            lire();
            for (; suivante_ < paroles_.size(); ++suivante_) {
                QRegularExpressionMatch trouvee = motif.match(paroles_.at(suivante_));
                if (trouvee.hasMatch()) {
                    ++suivante_;
                    return trouvee;
                }
            }
            if (limite.hasExpired() || processus_.state() == QProcess::NotRunning) {
                return {};
            }
            processus_.waitForReadyRead(100);
        }
    }

    // Everything said so far, one line each, for a failure's message; and
    // Orca's last lines if it has ended.
    QString tout() const {
        QString compte_rendu = QStringLiteral("Orca a dit :\n") + paroles_.join(QLatin1Char('\n'));
        if (processus_.state() == QProcess::NotRunning) {
            compte_rendu += QStringLiteral("\nOrca s'est arrete ; ses dernieres lignes :\n") +
                            dernieres_lignes_.join(QLatin1Char('\n'));
        }
        return compte_rendu;
    }
    const QStringList& paroles() const { return paroles_; }
    // Whether its settings have slowed it, once it has spoken.
    bool ralenti() const { return ralenti_; }

private:
    // Takes in what Orca wrote since the last call: each "SPEECH OUTPUT"
    // of its log, whose text may run over several lines.
    void lire() {
        non_lu_ += processus_.readAll();
        for (qsizetype fin = non_lu_.indexOf('\n'); fin != -1; fin = non_lu_.indexOf('\n')) {
            QString ligne = QString::fromUtf8(non_lu_.left(fin));
            non_lu_.remove(0, fin + 1);
            ralenti_ = ralenti_ || ligne.contains(marque_ralentie);
            dernieres_lignes_.append(ligne);
            if (dernieres_lignes_.size() > 20) {
                dernieres_lignes_.removeFirst();
            }
            if (!dans_une_parole_) {
                const QString debut = QStringLiteral("SPEECH OUTPUT: '");
                const qsizetype position = ligne.indexOf(debut);
                if (position == -1) {
                    continue;
                }
                ligne.remove(0, position + debut.size());
                parole_.clear();
                dans_une_parole_ = true;
            }
            const qsizetype fin_parole = fin_de_parole(ligne);
            parole_ += ligne.left(fin_parole) + QLatin1Char('\n');
            if (fin_parole != -1) {
                paroles_.append(parole_.simplified());
                dans_une_parole_ = false;
            }
        }
    }

    QProcess processus_;
    QString erreur_;
    QByteArray non_lu_;
    QString parole_;
    bool dans_une_parole_ = false;
    bool ralenti_ = false;
    QStringList paroles_;
    qsizetype suivante_ = 0;
    QStringList dernieres_lignes_;
};

// Orca says something that `motif` matches, after what it was last heard
// saying; on failure, all it said.
#define ENTENDU(motif) QVERIFY2(orca_->entendre(motif).hasMatch(), qPrintable(orca_->tout()))

class TestLecteurEcran : public QObject {
    Q_OBJECT

    ServeurX serveur_{QSize(800, 600)};
    QTemporaryDir maison_;
    std::optional<Orca> orca_;
    DossierJeu dossier_;
    QProcess jeu_;

    bool appuyer(const QString& touche) const { return serveur_.xdotool({QStringLiteral("key"), touche}); }
    bool taper(const QString& texte) const { return serveur_.xdotool({QStringLiteral("type"), texte}); }

    // The main menu's new window gets the keyboard focus, as a window
    // manager gives it; empty once shown and focused, else why not.
    QString menu_au_premier_plan() const {
        const QString fenetre = serveur_.attendre_fenetre(titre::menu, attente_ms);
        if (fenetre.isEmpty()) {
            return QStringLiteral("pas de menu principal");
        }
        if (!serveur_.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenetre})) {
            return QStringLiteral("le menu principal ne prend pas le focus");
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        // Orca 43 on Debian 12, Orca 48 on Debian 13, Orca 51 on Debian
        // testing: named in the output.
        const ResultatCommande version = executer(QStringLiteral("orca"), {QStringLiteral("--version")});
        QVERIFY2(version.reussi(), qPrintable(version.compte_rendu()));
        qInfo().noquote() << version.sortie.trimmed();
        QVERIFY2(serveur_.erreur().isEmpty(), qPrintable(serveur_.erreur()));
        QVERIFY(maison_.isValid());
        orca_.emplace(serveur_, maison_.path());
        QVERIFY2(orca_->erreur().isEmpty(), qPrintable(orca_->erreur()));
        ENTENDU(QRegularExpression(QStringLiteral(".")));  // its first words ("Screen reader on."): it listens
        QVERIFY2(orca_->ralenti(), qPrintable(orca_->tout()));

        jeu_.setWorkingDirectory(dossier_.chemin(QStringLiteral(".")));
        // Its warnings go to the test's own output: in a pipe that no one
        // read, they would fill it, and the game would stop at its next
        // write, hung to Orca too. Qt 6.8 warns at each of Orca's look-ups
        // of a widget that a change of screen destroyed, thousands in a
        // match: those are left out.
        QProcessEnvironment environnement = serveur_.environnement();
        environnement.insert(QStringLiteral("QT_LOGGING_RULES"),
                             QStringLiteral("qt.accessibility.atspi.warning=false"));
        jeu_.setProcessEnvironment(environnement);
        jeu_.setStandardOutputFile(QProcess::nullDevice());
        jeu_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        jeu_.start(QStringLiteral(ZELK_JEU), {});
        QVERIFY2(jeu_.waitForStarted(), qPrintable(jeu_.errorString()));
        const QString echec = menu_au_premier_plan();
        QVERIFY2(echec.isEmpty(), qPrintable(echec));
        ENTENDU(dit(QStringLiteral("JOUER")));
    }

    // A match of unlimited turns, stopped once each side has thrown: Orca
    // says each throw's result whole, the turn and scores, the outcome and
    // the recap, the last three with the numbers of the throws it said. A
    // throw to 0 ends the match at once, the computer's result unshown:
    // another match follows then, until the computer's result is heard.
    void partie_entendue() {
        QVERIFY(appuyer(QStringLiteral("Tab")));  // shows the focus, on "JOUER"

        const QRegularExpression resultat_joueur(QStringLiteral(
            R"(Tu as fait (?:(?<compte>\d+) point\(s\) ! Bien joue !|trop de points \(\d+\) ! Ton tour est annule !))"));
        const QString issue = QStringLiteral(
            R"(La partie est finie ! (?<verdict>Tu as perdu|Tu as gagne|Egalite) (?<joueur>\d+)-(?<ordinateur>\d+) !)");
        const QRegularExpression resultat_ordinateur_ou_issue(
            QStringLiteral(R"(L'ordinateur a fait (?:(?<compte>\d+) point\(s\) !|trop de points \(\d+\) ! Son tour )"
                           R"(est annule !)|)") +
            issue);
        bool ordinateur_entendu = false;
        for (int partie = 0; partie < 3 && !ordinateur_entendu; ++partie) {
            QVERIFY(appuyer(QStringLiteral("space")));  // "JOUER"
            ENTENDU(dit(QStringLiteral("Choix du mode de jeu")));
            QVERIFY(appuyer(QStringLiteral("Tab")));
            ENTENDU(dit(QStringLiteral("NB. DE TOURS\nINFINI")));
            QVERIFY(appuyer(QStringLiteral("space")));
            ENTENDU(dit(QStringLiteral("Tour n°1\nScore :\nJoueur : 50\nOrdinateur : 50")));

            QVERIFY(appuyer(QStringLiteral("space")));  // "ZONE A"
            const QRegularExpressionMatch joueur = orca_->entendre(resultat_joueur);
            QVERIFY2(joueur.hasMatch(), qPrintable(orca_->tout()));
            const int points_joueur = 50 - joueur.captured(QStringLiteral("compte")).toInt();

            QVERIFY(appuyer(QStringLiteral("space")));  // "Suivant"
            QRegularExpressionMatch fin = orca_->entendre(resultat_ordinateur_ou_issue);
            QVERIFY2(fin.hasMatch(), qPrintable(orca_->tout()));
            ordinateur_entendu = !fin.hasCaptured(QStringLiteral("verdict"));
            int points_ordinateur = fin.captured(QStringLiteral("ordinateur")).toInt();
            if (ordinateur_entendu) {
                points_ordinateur = 50 - fin.captured(QStringLiteral("compte")).toInt();
                if (points_joueur != 0 && points_ordinateur != 0) {
                    QVERIFY(appuyer(QStringLiteral("space")));  // "Suivant"
                    ENTENDU(dit(QStringLiteral("Tour n°3\nScore :\nJoueur : %1\nOrdinateur : %2")
                                    .arg(points_joueur)
                                    .arg(points_ordinateur)));
                    QVERIFY(appuyer(QStringLiteral("shift+Tab")));
                    ENTENDU(dit(QStringLiteral("Stop")));
                    QVERIFY(appuyer(QStringLiteral("space")));
                }
                fin = orca_->entendre(QRegularExpression(issue));
                QVERIFY2(fin.hasMatch(), qPrintable(orca_->tout()));
                QCOMPARE(fin.captured(QStringLiteral("ordinateur")).toInt(), points_ordinateur);
            }
            QCOMPARE(fin.captured(QStringLiteral("joueur")).toInt(), points_joueur);
            QCOMPARE(fin.captured(QStringLiteral("verdict")), verdict(points_joueur, points_ordinateur));

            QVERIFY(appuyer(QStringLiteral("space")));  // "RECAP"
            ENTENDU(dit(QStringLiteral("Score final :\nJoueur : %1\nOrdinateur : %2\n"
                                       "Graphique de la partie : 1 fléchette du joueur, 1 de l'ordinateur")
                            .arg(points_joueur)
                            .arg(points_ordinateur)));
            QVERIFY(appuyer(QStringLiteral("Escape")));  // "Menu"
            const QString echec = menu_au_premier_plan();
            QVERIFY2(echec.isEmpty(), qPrintable(echec));
            ENTENDU(dit(QStringLiteral("JOUER")));
        }
        QVERIFY2(ordinateur_entendu, "trois parties finies au premier lancer de l'ordinateur");
    }

    // From the main menu, the credits say their text and F1 the rules,
    // each back to the main menu by Escape.
    void credits_et_regles_entendus() {
        QVERIFY(appuyer(QStringLiteral("Tab")));
        ENTENDU(dit(QStringLiteral("Crédits")));
        QVERIFY(appuyer(QStringLiteral("space")));
        ENTENDU(
            dit(QStringLiteral("Jeu flechettes Zelk\nCree par l'equipe Zelk\nPolice : Aldo the Apache\n"
                               "Fait avec Qt et C++")));
        QVERIFY(appuyer(QStringLiteral("Escape")));
        QString echec = menu_au_premier_plan();
        QVERIFY2(echec.isEmpty(), qPrintable(echec));
        ENTENDU(dit(QStringLiteral("JOUER")));

        // F1 by its key code: by its name, xdotool holds Alt with it on
        // Debian testing's keymap (xkb-data 2.48), and Alt+F1 is not F1.
        constexpr uint32_t symbole_f1 = 0xffbe;
        const QString f1 = serveur_.code_touche(symbole_f1);
        QVERIFY(!f1.isEmpty());
        QVERIFY(appuyer(f1));
        ENTENDU(dit(QStringLiteral("Choisis l'une des 4 zones")));
        QVERIFY(appuyer(QStringLiteral("Escape")));
        echec = menu_au_premier_plan();
        QVERIFY2(echec.isEmpty(), qPrintable(echec));
        ENTENDU(dit(QStringLiteral("JOUER")));
    }

    // Back on the main menu, the turn-limit screen says its question as it
    // shows; "abc" in its entry, then "COMMENCER": Orca says the refusal as
    // it shows. Last: a loaded Orca may then lose track of the focus for a
    // while.
    void entree_invalide() {
        QVERIFY(appuyer(QStringLiteral("space")));  // "JOUER"
        ENTENDU(dit(QStringLiteral("NB. DE TOURS\nDEFINI")));
        QVERIFY(appuyer(QStringLiteral("space")));
        ENTENDU(dit(QStringLiteral("Combien de tours voulez-vous\nfaire ?")));
        // The turn-limit screen gives the focus to nothing. Nor is the entry
        // waited for: Orca takes a focus that comes before it has read the
        // new screen for the entry's own caret, and says nothing of it.
        QVERIFY(!serveur_.attendre_fenetre(titre_nb_tours, attente_ms).isEmpty());
        QVERIFY(serveur_.attendre_couleur(commencer, teinte::gris));
        QVERIFY(appuyer(QStringLiteral("Tab")));
        QVERIFY(taper(QStringLiteral("abc")));
        QVERIFY(appuyer(QStringLiteral("Tab")));
        ENTENDU(dit(QStringLiteral("COMMENCER")));
        QVERIFY(appuyer(QStringLiteral("space")));
        ENTENDU(dit(QStringLiteral("Entree invalide !")));
    }

    // What Orca said, for whoever reads the test's output.
    void cleanupTestCase() {
        if (orca_) {
            qInfo().noquote() << orca_->tout();
        }
        arreter_jeu(jeu_);
    }
};

QTEST_GUILESS_MAIN(TestLecteurEcran)
#include "test_lecteur_ecran.moc"

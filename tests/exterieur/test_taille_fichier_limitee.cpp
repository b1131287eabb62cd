// The built game under a file-size limit (`ulimit -f`, `prlimit --fsize`),
// on a real window under an Xvfb of its own: its recap chart is larger than
// the limit allows, and the game says so and plays on, as on a full disk,
// with its previous chart whole and nothing left beside it.

#include <QFile>
#include <QtTest>
#include <csignal>

#include "dossier_jeu.h"
#include "fichiers.h"
#include "partie_lanceur.h"
#include "reperes.h"
#include "serveur_x.h"

namespace {

// Well under the chart of a match without a dart (over 20 KB).
constexpr int limite_octets = 8192;
// The recap's "Menu" button, in the window.
constexpr QPoint bouton_menu{745, 555};

}  // namespace

class TestTailleFichierLimitee : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void le_graphique_trop_grand_ne_coute_rien() {
        // An ignored signal passes to the programs this test starts: the game
        // must get it at its default, or it would prove nothing.
        std::signal(SIGXFSZ, SIG_DFL);
        DossierJeu dossier;
        const QString graphique = dossier.chemin(QStringLiteral("img/recap.jpg"));
        const QByteArray precedent("graphique precedent");
        QVERIFY(ecrire(graphique, precedent));
        const QStringList images_avant = entrees(dossier.chemin(QStringLiteral("img")));
        // The limit as a player's shell sets it, and what the game says kept.
        const QString lanceur = dossier.chemin(QStringLiteral("sous_limite.sh"));
        const QString erreurs = dossier.chemin(QStringLiteral("erreurs.txt"));
        QVERIFY(ecrire(lanceur, QStringLiteral("#!/bin/sh\nexec prlimit --fsize=%1 '%2' 2>'%3'\n")
                                    .arg(limite_octets)
                                    .arg(QStringLiteral(ZELK_JEU), erreurs)
                                    .toUtf8()));
        QVERIFY(QFile::setPermissions(lanceur, QFile::ReadOwner | QFile::ExeOwner));
        ServeurX serveur({965, 767});
        QVERIFY2(serveur.erreur().isEmpty(), qPrintable(serveur.erreur()));

        PartieLanceur partie(serveur, lanceur, QProcessEnvironment::systemEnvironment(),
                             dossier.chemin(QStringLiteral(".")));
        QString attente = partie.attendre_menu();
        QVERIFY2(attente.isEmpty(), qPrintable(attente));
        QVERIFY(partie.jusqu_a_la_fin(false));
        QVERIFY(partie.cliquer(clic::suivant_ou_recap));
        // The recap's way back opens a new main menu: the game outlived the write.
        QVERIFY(partie.cliquer(bouton_menu));
        attente = partie.attendre_menu();
        QVERIFY2(attente.isEmpty(), qPrintable(attente));
        QCOMPARE(partie.fermer(), 0);

        QCOMPARE(contenu(graphique), precedent);
        QCOMPARE(entrees(dossier.chemin(QStringLiteral("img"))), images_avant);
        const QByteArray dit = contenu(erreurs);
        QVERIFY2(dit.count("Graphique img/recap.jpg non enregistre : ") == 1, dit.constData());
    }
};

QTEST_GUILESS_MAIN(TestTailleFichierLimitee)
#include "test_taille_fichier_limitee.moc"

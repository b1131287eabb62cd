// Hours of play in a minute: 200 round trips main menu -> mode -> a whole
// match -> recap -> "Menu", by real clicks, offscreen; with --xvfb, on a
// private X server, where each new window sends its icon and buffers to a
// display as for a player. The resident memory must stay flat, and the only
// window left must be the current one.
//
// Fails (exit 1) on a missing button, a match that never ends, growth over
// 5 % between the first and the last round trip, or a widget left behind.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <random>

#include "dossier_jeu.h"
#include "jeu_de_test.h"
#include "match/moteur.h"
#include "navigation.h"
#include "recap/recap.h"
#include "serveur_xvfb.h"
#include "ui/fenetre.h"
#include "ui/menus/menu_principal.h"

namespace {

constexpr int nb_allers_retours = 200;
constexpr double croissance_max_pct = 5.0;
constexpr int clics_max_par_partie = 10'000;

// From /proc, whose files report no size: read whole, not line by line.
long memoire_residente_kio() {
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const auto lignes = statut.readAll().split('\n');
    for (const QByteArray& ligne : lignes) {
        if (ligne.startsWith("VmRSS:")) {
            return ligne.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

// As the player would: the click, then what the event loop does once the
// handler has returned (deleting the old screen, painting the new one).
bool cliquer_et_peindre(const QString& texte) {
    if (!cliquer(texte)) {
        std::fprintf(stderr, "bouton \"%s\" introuvable\n", qPrintable(texte));
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// Any zone on each turn, "Suivant" after each throw, until the end screen.
bool jouer_partie(std::mt19937& hasard) {
    const QString zones[] = {QStringLiteral("ZONE A"), QStringLiteral("ZONE B"), QStringLiteral("ZONE C"),
                             QStringLiteral("ZONE D")};
    for (int clic = 0; clic < clics_max_par_partie; ++clic) {
        if (bouton_affiche(QStringLiteral("RECAP")) != nullptr) {
            return true;
        }
        const bool apres_un_lancer = bouton_affiche(QStringLiteral("Suivant")) != nullptr;
        if (!cliquer_et_peindre(apres_un_lancer ? QStringLiteral("Suivant") : zones[hasard() % 4])) {
            return false;
        }
    }
    std::fprintf(stderr, "partie sans fin apres %d clics\n", clics_max_par_partie);
    return false;
}

bool aller_retour(std::mt19937& hasard) {
    return cliquer_et_peindre(QStringLiteral("JOUER")) && cliquer_et_peindre(QStringLiteral("NB. DE TOURS\nINFINI")) &&
           jouer_partie(hasard) && cliquer_et_peindre(QStringLiteral("RECAP")) &&
           cliquer_et_peindre(QStringLiteral("Menu"));
}

}  // namespace

int main(int argc, char* argv[]) {
    std::optional<ServeurXvfb> serveur;
    if (argc > 1 && std::strcmp(argv[1], "--xvfb") == 0) {
        try {
            serveur.emplace();
        } catch (const std::exception& erreur) {
            std::fprintf(stderr, "%s\n", erreur.what());
            return 1;
        }
        setenv("DISPLAY", serveur->affichage().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    QApplication application(argc, argv);
    const DossierJeu dossier;  // img/recap.jpg is written there, not in the tree
    // Fixed seeds: every run plays the same matches.
    TirageAleatoire tirage(2024);
    installer_tirage(tirage);
    preparer_jeu();
    std::mt19937 hasard(7);

    QElapsedTimer chrono;
    chrono.start();
    ouvrir_menu();
    long apres_premier = 0;
    qsizetype widgets_apres_premier = 0;
    for (int i = 1; i <= nb_allers_retours; ++i) {
        if (!aller_retour(hasard)) {
            std::fprintf(stderr, "aller-retour %d interrompu\n", i);
            return 1;
        }
        if (i == 1) {
            apres_premier = memoire_residente_kio();
            widgets_apres_premier = QApplication::allWidgets().size();
        }
    }
    const long apres_dernier = memoire_residente_kio();
    if (apres_premier <= 0 || apres_dernier <= 0) {
        std::fprintf(stderr, "VmRSS illisible dans /proc/self/status\n");
        return 1;
    }
    const qsizetype widgets_apres_dernier = QApplication::allWidgets().size();
    const qsizetype fenetres = QApplication::topLevelWidgets().size();
    const double croissance =
        100.0 * static_cast<double>(apres_dernier - apres_premier) / static_cast<double>(apres_premier);
    const double duree_s = static_cast<double>(chrono.elapsed()) / 1000.0;

    std::printf("Soak (%s) : %d allers-retours menu -> partie -> recap -> menu, %.1f s (%.0f ms chacun)\n",
                qPrintable(QGuiApplication::platformName()), nb_allers_retours, duree_s,
                1000.0 * duree_s / nb_allers_retours);
    std::printf("%-26s %8.1f MiB\n", "memoire_apres_premier", static_cast<double>(apres_premier) / 1024.0);
    std::printf("%-26s %8.1f MiB\n", "memoire_apres_dernier", static_cast<double>(apres_dernier) / 1024.0);
    std::printf("%-26s %8.2f %%    cible <= %.0f %% : %s\n", "croissance_memoire", croissance, croissance_max_pct,
                croissance <= croissance_max_pct ? "atteinte" : "MANQUEE");
    std::printf("%-26s %8lld      (attendu 1)\n", "fenetres_restantes", static_cast<long long>(fenetres));
    std::printf("%-26s %8lld      (apres le premier : %lld)\n", "widgets_restants",
                static_cast<long long>(widgets_apres_dernier), static_cast<long long>(widgets_apres_premier));

    const bool propre = fenetres == 1 && widgets_apres_dernier == widgets_apres_premier;
    return croissance <= croissance_max_pct && propre ? 0 : 1;
}

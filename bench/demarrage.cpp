// Start-up of the game against the toolkit's floor, as whole processes under
// a private Xvfb: each run from exec to exit, after its first painted frame.
//
//   bench_demarrage [-n LANCEMENTS] PLANCHER JEU
//
// Run from the folder holding img/. Prints the medians of wall time, CPU
// time and peak resident memory, and the ratios game / floor.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "lancements.h"
#include "processus.h"
#include "serveur_xvfb.h"

namespace {

using namespace std::chrono_literals;

constexpr double cible_demarrage = 1.15;
constexpr double cible_memoire = 1.25;
constexpr auto delai_lancement = 30s;

struct Mesures {
    std::vector<double> ms;
    std::vector<double> cpu_ms;
    std::vector<double> mio;
};

struct Echec {
    std::string programme;
};

// One whole run; muet hides what the program prints.
void mesurer(const std::string& programme, const ServeurXvfb& serveur, bool muet, Mesures& mesures) {
    const auto debut = std::chrono::steady_clock::now();
    const pid_t pid = lancer_processus({programme}, serveur.environnement(), muet);
    const auto fin = attendre_processus(pid, debut, delai_lancement);
    if (!fin || !WIFEXITED(fin->statut) || WEXITSTATUS(fin->statut) != 0) {
        throw Echec{programme};
    }
    mesures.ms.push_back(std::chrono::duration<double, std::milli>(fin->duree).count());
    mesures.cpu_ms.push_back(std::chrono::duration<double, std::milli>(fin->cpu).count());
    mesures.mio.push_back(static_cast<double>(fin->pic_memoire_kio) / 1024.0);
}

void afficher(const char* nom, const std::vector<double>& valeurs, const char* unite) {
    const auto [min, max] = std::minmax_element(valeurs.begin(), valeurs.end());
    std::printf("%-24s %8.1f %s   (min %.1f, max %.1f)\n", nom, mediane(valeurs), unite, *min, *max);
}

}  // namespace

int main(int argc, char* argv[]) {
    const auto [lancements, programmes] = lire_lancements(argc, argv, 20);
    if (programmes.size() != 2) {
        std::fprintf(stderr, "usage : %s [-n LANCEMENTS] PLANCHER JEU\n", argv[0]);
        return 2;
    }
    const std::string& plancher = programmes[0];
    const std::string& jeu = programmes[1];
    try {
        const ServeurXvfb serveur;
        Mesures rodage;  // fills the disk cache; shows any warning once
        mesurer(plancher, serveur, false, rodage);
        mesurer(jeu, serveur, false, rodage);

        // Interleaved, in alternating order, so both share the machine's
        // noise and neither always runs right after the other.
        Mesures mesures_plancher;
        Mesures mesures_jeu;
        for (int i = 0; i < lancements; ++i) {
            if (i % 2 == 0) {
                mesurer(plancher, serveur, true, mesures_plancher);
                mesurer(jeu, serveur, true, mesures_jeu);
            } else {
                mesurer(jeu, serveur, true, mesures_jeu);
                mesurer(plancher, serveur, true, mesures_plancher);
            }
        }

        std::printf(
            "Demarrage jusqu'a la premiere image, processus entier sous Xvfb %s, "
            "medianes de %d lancements :\n",
            serveur.affichage().c_str(), lancements);
        afficher("demarrage_plancher", mesures_plancher.ms, "ms ");
        afficher("demarrage_jeu", mesures_jeu.ms, "ms ");
        afficher_rapport("rapport_demarrage", mediane(mesures_jeu.ms) / mediane(mesures_plancher.ms), cible_demarrage);
        // Less sensitive than wall time to other work on the machine; no target.
        afficher("cpu_plancher", mesures_plancher.cpu_ms, "ms ");
        afficher("cpu_jeu", mesures_jeu.cpu_ms, "ms ");
        std::printf("%-24s %8.3f\n", "rapport_cpu", mediane(mesures_jeu.cpu_ms) / mediane(mesures_plancher.cpu_ms));
        afficher("pic_memoire_plancher", mesures_plancher.mio, "MiB");
        afficher("pic_memoire_jeu", mesures_jeu.mio, "MiB");
        afficher_rapport("rapport_memoire", mediane(mesures_jeu.mio) / mediane(mesures_plancher.mio), cible_memoire);
    } catch (const Echec& echec) {
        std::fprintf(stderr, "%s a echoue ou depasse %lld s\n", echec.programme.c_str(),
                     static_cast<long long>(delai_lancement.count()));
        return 1;
    } catch (const std::exception& erreur) {
        std::fprintf(stderr, "%s\n", erreur.what());
        return 1;
    }
    return 0;
}

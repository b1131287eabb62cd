// The start-up's instruction count against a realistic floor, both under
// valgrind's callgrind in one run on a private Xvfb: instructions executed
// from exec to the first painted frame, a figure that neither the machine's
// speed nor its load moves.
//
//   bench_demarrage_instructions PLANCHER JEU
//
// Run from the folder holding img/. Prints both counts and the ratio.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lancements.h"
#include "processus.h"
#include "serveur_xvfb.h"

namespace {

using namespace std::chrono_literals;

constexpr double cible_instructions = 1.10;
// Callgrind runs a program some fifty times slower than the processor.
constexpr auto delai_lancement = 300s;

// Both programs quit through QCoreApplication::quit right after their first
// painted frame (bench/premiere_image.cpp): the counts are dumped there, so
// that what the programs do on their way out is left out.
const std::string point_de_mesure = "QCoreApplication::quit*";

long long lire_total(const std::filesystem::path& fichier) {
    std::ifstream flux(fichier);
    std::string ligne;
    while (std::getline(flux, ligne)) {
        for (const std::string cle : {"totals: ", "summary: "}) {
            if (ligne.rfind(cle, 0) == 0) {
                return std::stoll(ligne.substr(cle.size()));
            }
        }
    }
    throw std::runtime_error("pas de total dans " + fichier.string());
}

void executer(const std::vector<std::string>& arguments, const std::vector<std::string>& variables) {
    const pid_t pid = lancer_processus(arguments, variables, true);
    const auto fin = attendre_processus(pid, std::chrono::steady_clock::now(), delai_lancement);
    if (!fin || !WIFEXITED(fin->statut) || WEXITSTATUS(fin->statut) != 0) {
        throw std::runtime_error(arguments.back() + " a echoue");
    }
}

long long compter(const std::string& programme, const ServeurXvfb& serveur, const std::filesystem::path& dossier) {
    // Valgrind 3.19 (Debian 12's) gives up on debug information split out
    // of the objects, as this tree builds it: it counts a copy without it,
    // whose symbols still name the functions.
    const std::string copie = (dossier / std::filesystem::path(programme).filename()).string();
    executer({"objcopy", "--strip-debug", programme, copie}, {});
    const std::string sortie = copie + ".callgrind";
    executer({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + sortie, "--dump-before=" + point_de_mesure,
              copie},
             serveur.environnement());
    // The first part is the dump at the first frame; the last one, the exit.
    return lire_total(sortie + ".1");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage : %s PLANCHER JEU\n", argv[0]);
        return 2;
    }
    char modele[] = "/tmp/zelk-callgrind.XXXXXX";
    if (mkdtemp(modele) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dossier = modele;
    try {
        const ServeurXvfb serveur;
        const long long plancher = compter(argv[1], serveur, dossier);
        const long long jeu = compter(argv[2], serveur, dossier);
        std::filesystem::remove_all(dossier);
        const double rapport = static_cast<double>(jeu) / static_cast<double>(plancher);
        std::printf("Instructions de l'exec a la premiere image, sous callgrind, Xvfb %s :\n",
                    serveur.affichage().c_str());
        std::printf("%-24s %8.1f M\n", "instructions_plancher", static_cast<double>(plancher) / 1e6);
        std::printf("%-24s %8.1f M\n", "instructions_jeu", static_cast<double>(jeu) / 1e6);
        afficher_rapport("rapport_instructions", rapport, cible_instructions);
    } catch (const std::exception& erreur) {
        std::filesystem::remove_all(dossier);
        std::fprintf(stderr, "%s\n", erreur.what());
        return 1;
    }
    return 0;
}

#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// What the start-up benchmarks share: their command line, their median and
// how a ratio is printed against its target.

// `[-n LANCEMENTS] ARGUMENT...`: the count of runs (at least 1, `defaut`
// without -n) and the other arguments, in order.
struct Lancements {
    int nombre;
    std::vector<std::string> arguments;
};

inline Lancements lire_lancements(int argc, char* argv[], int defaut) {
    Lancements lus{defaut, {}};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-n" && i + 1 < argc) {
            lus.nombre = std::max(1, std::atoi(argv[++i]));
        } else {
            lus.arguments.push_back(argument);
        }
    }
    return lus;
}

inline double mediane(std::vector<double> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t milieu = valeurs.size() / 2;
    return valeurs.size() % 2 == 1 ? valeurs[milieu] : (valeurs[milieu - 1] + valeurs[milieu]) / 2.0;
}

inline void afficher_rapport(const char* nom, double rapport, double cible) {
    std::printf("%-24s %8.3f      cible <= %.2f : %s\n", nom, rapport, cible,
                rapport <= cible ? "atteinte" : "MANQUEE");
}

#include <benchmark/benchmark.h>

#include "match/moteur.h"

namespace {

// Shows nothing; remembers only whether the match is over.
class EcransMuets final : public EcransPartie {
public:
    void ecran_tour() override {}
    void ecran_resultat(int, int, bool) override {}
    void ecran_fin(issue_partie, int, int) override { finie = true; }
    bool finie = false;
};

// A player who always aims at zone B until one side reaches 0.
void jouer_une_partie(EcransMuets& ecrans) {
    ecrans.finie = false;
    start_jeu1();
    while (!ecrans.finie) {
        zone_b();
        jeu1();
    }
}

}  // namespace

static void BM_partie_entiere(benchmark::State& state) {
    EcransMuets ecrans;
    TirageAleatoire tirage(12345);
    installer_ecrans(ecrans);
    installer_tirage(tirage);
    for (auto _ : state) {
        jouer_une_partie(ecrans);
        benchmark::DoNotOptimize(etat_partie.tour);
    }
    // Inverted rate: printed as a time per match.
    state.counters["par_partie"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_partie_entiere);

BENCHMARK_MAIN();

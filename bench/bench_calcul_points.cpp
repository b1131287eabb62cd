#include <benchmark/benchmark.h>

#include "board/calcul_points.h"

// Every whole-number point of the board's square, once per iteration.
static void BM_calcul_points_carre_entier(benchmark::State& state) {
    for (auto _ : state) {
        for (int x = -25; x <= 25; ++x) {
            for (int y = -25; y <= 25; ++y) {
                benchmark::DoNotOptimize(calcul_points(x, y));
            }
        }
    }
    constexpr int points_du_carre = 51 * 51;
    // Inverted rate: printed as a time per point.
    state.counters["par_point"] = benchmark::Counter(
        points_du_carre, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_calcul_points_carre_entier);

BENCHMARK_MAIN();

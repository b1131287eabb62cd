#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include "match/etat_partie.h"
#include "recap/graphique_recap.h"

namespace {

// A long match: 20 hits a side spread over the whole board, the same every run.
EtatPartie partie_de_40_coups() {
    EtatPartie etat;
    for (int i = 0; i < 20; ++i) {
        etat.tab_x_joueur.push_back((i * 7) % 51 - 25);
        etat.tab_y_joueur.push_back((i * 13) % 51 - 25);
        etat.tab_x_ordi.push_back((i * 11 + 5) % 51 - 25);
        etat.tab_y_ordi.push_back((i * 17 + 3) % 51 - 25);
    }
    return etat;
}

void encoder_en_memoire(benchmark::State& state, const QImage& image) {
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    if (!encoder_graphique_recap(image, tampon, nullptr)) {
        state.SkipWithError("JPEG encoding failed");
    }
    benchmark::DoNotOptimize(tampon.data().data());
}

void BM_dessin_et_encodage_recap(benchmark::State& state) {
    const EtatPartie etat = partie_de_40_coups();
    for (auto _ : state) {
        encoder_en_memoire(state, dessiner_graphique_recap(etat));
    }
}
BENCHMARK(BM_dessin_et_encodage_recap)->Unit(benchmark::kMillisecond);

// The floor: encoding alone, on a page with nothing drawn.
void BM_encodage_jpeg_seul(benchmark::State& state) {
    QImage page(largeur_graphique, hauteur_graphique, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (auto _ : state) {
        encoder_en_memoire(state, page);
    }
}
BENCHMARK(BM_encodage_jpeg_seul)->Unit(benchmark::kMillisecond);

}  // namespace

// The chart draws text, which needs a running QGuiApplication; headless by
// default.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

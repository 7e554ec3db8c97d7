// Speed of the content tools on one core: the region map of a full-size line art (goal 300 ms) and the whole sample
// catalogue (goal 60 s), with picture drawing and PNG writing measured alongside so the shares can be compared.

#include "content/ImageFiles.h"
#include "content/LineArtGenerator.h"
#include "content/RegionMap.h"
#include "content/SampleCatalogue.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace content;

static void RegionMap2048(benchmark::State& state) {
    const auto family = AllMotifFamilies()[int(state.range(0))];
    const LineArt art = GenerateLineArt(family, 3, kCanvasEdge);
    QString error;
    int regions = 0;
    for (auto _ : state) {
        const auto map = BuildRegionMap(art.image, &error);
        regions = map ? map->regionCount : -1;
        benchmark::DoNotOptimize(regions);
    }
    state.SetLabel(MotifFamilyName(family).toStdString() + ", " + std::to_string(regions) + " regions");
}
BENCHMARK(RegionMap2048)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

static void RegionMapFrom8000x6000(benchmark::State& state) {
    QImage big = GenerateLineArt(MotifFamily::Scene, 1, 2048).image.scaled(8000, 6000);
    QString error;
    for (auto _ : state) benchmark::DoNotOptimize(BuildRegionMap(big, &error));
}
BENCHMARK(RegionMapFrom8000x6000)->Unit(benchmark::kMillisecond);

// A picked 2048 x 2048 line-art file: decoding it alone against decoding it and making its region map, side by side.
static QByteArray LineArtFile2048() {
    static const QByteArray bytes = EncodePng(GenerateLineArt(MotifFamily::Animal, 3, kCanvasEdge).image);
    return bytes;
}

static void DecodeLineArtFile2048(benchmark::State& state) {
    const QByteArray bytes = LineArtFile2048();
    QString error;
    for (auto _ : state) benchmark::DoNotOptimize(DecodeImage(bytes, &error));
}
BENCHMARK(DecodeLineArtFile2048)->Unit(benchmark::kMillisecond);

static void RegionMapFromLineArtFile2048(benchmark::State& state) {
    const QByteArray bytes = LineArtFile2048();
    QString error;
    for (auto _ : state) {
        const auto image = DecodeImage(bytes, &error);
        benchmark::DoNotOptimize(BuildRegionMap(*image, &error));
    }
}
BENCHMARK(RegionMapFromLineArtFile2048)->Unit(benchmark::kMillisecond);

static void DrawLineArt2048(benchmark::State& state) {
    const auto family = AllMotifFamilies()[int(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(GenerateLineArt(family, 3, kCanvasEdge));
    state.SetLabel(MotifFamilyName(family).toStdString());
}
BENCHMARK(DrawLineArt2048)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

static void SavePng2048(benchmark::State& state) {
    const LineArt art = GenerateLineArt(MotifFamily::Mandala, 3, kCanvasEdge);
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(art.image));
}
BENCHMARK(SavePng2048)->Unit(benchmark::kMillisecond);

static void WholeCatalogueOneCore(benchmark::State& state) {
    int pictures = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        CatalogueOptions options;
        options.threads = 1;
        QString error;
        const auto catalogue = EnsureSampleCatalogue(dir.path(), &error, options);
        if (!catalogue) state.SkipWithError(error.toStdString().c_str());
        pictures = 0;
        for (const auto& c : *catalogue) pictures += c.pictures.size();
    }
    state.SetLabel(std::to_string(pictures) + " pictures");
}
BENCHMARK(WholeCatalogueOneCore)->Iterations(1)->Unit(benchmark::kSecond);

static void ReuseCatalogue(benchmark::State& state) {
    QTemporaryDir dir;
    CatalogueOptions options;
    QString error;
    if (!EnsureSampleCatalogue(dir.path(), &error, options)) state.SkipWithError(error.toStdString().c_str());
    for (auto _ : state) benchmark::DoNotOptimize(EnsureSampleCatalogue(dir.path(), &error, options));
}
BENCHMARK(ReuseCatalogue)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

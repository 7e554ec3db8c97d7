// Speed of the content tools on one core: the region map of a full-size line art (goal 300 ms) and the whole sample
// catalogue (goal 60 s), with picture drawing and PNG writing measured alongside so the shares can be compared;
// picked phone pictures, line art and photos, made into pages beside their plain decoding. For one core, run it
// under `taskset -c 0` (the photo filters would otherwise use every core).

#include "content/ImageFiles.h"
#include "content/LineArtGenerator.h"
#include "content/PhotoLineArt.h"
#include "content/RegionMap.h"
#include "content/SampleCatalogue.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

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

// A picked phone picture of 12 and of 2 megapixels, as JPEG: a photo (a sky, hills, a house, trees and camera noise)
// and a photographed drawing. Decoding alone, the line art made into a page and the photo made into a page, side by
// side; both pages are told from each other first, as an import does.
static QSize PhoneSize(int index) { return index == 0 ? QSize(4000, 3000) : QSize(1632, 1224); }

static QByteArray PhoneFile(int index, bool photo) {
    static std::map<std::pair<int, bool>, QByteArray> files;
    QByteArray& bytes = files[{index, photo}];
    if (!bytes.isEmpty()) return bytes;
    const QSize size = PhoneSize(index);
    QImage image;
    if (photo) {
        image = QImage(size, QImage::Format_RGB32);
        const double u = size.width() / 1200.0;
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 480 * u);
        sky.setColorAt(0, QColor(40, 110, 200));
        sky.setColorAt(1, QColor(190, 220, 245));
        p.fillRect(image.rect(), sky);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 140, 60));
        p.drawEllipse(QRectF(-300 * u, 380 * u, 1000 * u, 500 * u));
        p.setBrush(QColor(120, 170, 70));
        p.drawEllipse(QRectF(450 * u, 420 * u, 1100 * u, 500 * u));
        p.setBrush(QColor(200, 60, 50));
        p.drawRect(QRectF(480 * u, 420 * u, 300 * u, 220 * u));
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(QPointF(1000 * u, 130 * u), 70 * u, 70 * u);
        for (int k = 0; k < 3; ++k) {
            p.setBrush(QColor(30, 90 + 20 * k, 40));
            p.drawEllipse(QPointF((122 + k * 130) * u, 480 * u), 60 * u, 80 * u);
        }
        p.end();
        std::uint32_t state = 1;
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                const int d = int(state >> 28) - 8;
                row[x] = qRgb(std::clamp(qRed(row[x]) + d, 0, 255), std::clamp(qGreen(row[x]) + d, 0, 255),
                              std::clamp(qBlue(row[x]) + d, 0, 255));
            }
        }
    } else {
        image = GenerateLineArt(MotifFamily::Scene, 1, 2048).image.scaled(size, Qt::IgnoreAspectRatio,
                                                                        Qt::SmoothTransformation);
    }
    bytes = EncodeJpeg(image, 90);
    return bytes;
}

static void DecodePhoneFile(benchmark::State& state) {
    const QByteArray bytes = PhoneFile(int(state.range(0)), state.range(1) != 0);
    QString error;
    for (auto _ : state) benchmark::DoNotOptimize(DecodeImage(bytes, &error));
    state.SetLabel(std::string(state.range(0) == 0 ? "12 MP " : "2 MP ") + (state.range(1) ? "photo" : "line art"));
}

static void PageFromPhoneFile(benchmark::State& state) {
    const QByteArray bytes = PhoneFile(int(state.range(0)), state.range(1) != 0);
    QString error;
    int regions = 0;
    bool photo = false;
    for (auto _ : state) {
        QImage image = *DecodeImage(bytes, &error);
        const PhotoLineArt art(image);
        photo = art.IsPhoto();
        RegionMapOptions options;
        if (photo) {
            image = art.Draw();
            options.speckSize = art.PocketSize();
        }
        const auto map = BuildRegionMap(image, &error, options);
        regions = map ? map->regionCount : -1;
    }
    state.SetLabel(std::string(state.range(0) == 0 ? "12 MP " : "2 MP ") + (photo ? "photo, " : "line art, ") +
                   std::to_string(regions) + " regions");
}

static void PhoneArguments(benchmark::internal::Benchmark* b) {
    for (int index : {0, 1})
        for (int photo : {0, 1}) b->Args({index, photo});
    // The photo filters work on several threads: CPU counts them all, so it is the cost on one core.
    b->ArgNames({"size", "photo"})->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(DecodePhoneFile)->Apply(PhoneArguments);
BENCHMARK(PageFromPhoneFile)->Apply(PhoneArguments);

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

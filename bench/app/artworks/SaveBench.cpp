// What saving an artwork costs, and what it costs the canvas around it, on a 2048² catalogue page
// (generated line art and its region map, both as the catalogue serves them) with about half of
// its regions coloured:
//  - PNG encoders side by side on the colour layer: Qt's writer and, where the build has it, our
//    libpng encoder at its fast settings (time and size);
//  - a whole save until it is on disk (writer thread), for a new and for a continued artwork;
//  - the GUI thread's side: a tap fill, an undo, a save, the first fill right after a save and one
//    a frame later, each with its worst case.
// Only the app's public operations are used, so the same file measures an older build too.
#include "app/artworks/ScreenToTex.h"
#include "app/artworks/VornImagesManager.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/coloring/LineConfig.h"
#include "content/ImageFiles.h"
#include "content/LineArtGenerator.h"
#include "content/RegionMap.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"

#if __has_include("engine/gfx/PngEncoder.h")
#include "engine/gfx/PngEncoder.h"
#define HAVE_PNG_ENCODER 1
#endif

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

using namespace app;

namespace {

constexpr int Size = 2048;

// Points of the canvas that land in distinct regions, and a page config as the picture button
// makes it: line art and region map decoded from the files the catalogue serves.
struct Page {
  ColoringPageConfig config;
  std::vector<QPointF> taps;
};

const Page& ThePage() {
  static const Page page = [] {
    Page p;
    const content::LineArt art = content::GenerateLineArt(content::MotifFamily::Mandala, 7, Size);
    QString error;
    const std::optional<content::RegionMap> map = content::BuildRegionMap(art.image, &error);
    if (!map) std::fprintf(stderr, "region map: %s\n", qPrintable(error));
    p.config.name = QStringLiteral("57");
    p.config.scratchID = p.config.name;
    p.config.UniqueId = QStringLiteral("Plumvale_57");
    p.config.OutlineTexture = *engine::Texture::Decode(content::EncodePng(art.image));
    p.config.RegionTexture = *engine::Texture::Decode(content::EncodePng(map->image));
    p.config.OutlineTexture.SetFilter(engine::FilterMode::Point);
    p.config.RegionTexture.SetFilter(engine::FilterMode::Point);
    std::mt19937 rng(57);
    std::map<QRgb, QPointF> byColour;
    for (int i = 0; i < 20000 && byColour.size() < 400; ++i) {
      const int x = int(rng() % Size), y = int(rng() % Size);
      byColour.emplace(map->image.pixel(x, y), QPointF(x - Size / 2 + 0.5, Size / 2 - y - 0.5));
    }
    for (const auto& entry : byColour) p.taps.push_back(entry.second);
    return p;
  }();
  return page;
}

QColor Paint(int i) { return QColor::fromHsv((i * 47) % 360, 160 + (i * 13) % 90, 200 + (i * 7) % 55); }

struct Rig {
  QTemporaryDir folder;
  engine::FrameLoop loop;
  std::unique_ptr<VornImagesManager> store;
  std::unique_ptr<DrawingCanvas> canvas;
  int painted = 0;

  Rig() {
    engine::DataFolder::SetOverride(folder.path());
    ScreenToTex::SetScreenHeight([] { return 1920; });
    store = std::make_unique<VornImagesManager>();
    store->Wake();
    canvas = std::make_unique<DrawingCanvas>();
    canvas->Wake();
    Open();
  }
  ~Rig() {
    store->WaitForWrites();
    canvas.reset();
    store.reset();
  }
  // A fresh page with about half of its regions coloured, as a page is when it is saved.
  void Open() {
    canvas->SetActivePage(ThePage().config);
    const auto& taps = ThePage().taps;
    for (size_t i = 0; i < taps.size(); i += 2) Tap(taps[i]);
  }
  void Tap(QPointF point) {
    canvas->GetLineConfig()->SetCurrentBrush(LineConfig::ColoringFill);
    canvas->GetLineConfig()->SetCurrentColor(Paint(painted++));
    canvas->PointerDown(point);
    canvas->PointerUp(point);
  }
  void TapSomewhere() { Tap(ThePage().taps[size_t(painted) % ThePage().taps.size()]); }
};

// Made in main, after the application and before the benchmarks, and gone before the application.
Rig* rigInstance = nullptr;
Rig& TheRig() { return *rigInstance; }

double Ms(QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// Times `step` by hand, keeping the worst iteration as a counter: a frame budget is about the
// worst frame, not the mean.
template <typename Setup, typename Step>
void Timed(benchmark::State& state, Setup setup, Step step) {
  double worst = 0;
  for (auto _ : state) {
    setup();
    QElapsedTimer timer;
    timer.start();
    step();
    const double ms = Ms(timer);
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1e3);
  }
  state.counters["worst_ms"] = worst;
}

void BM_TapFill(benchmark::State& state) {
  Rig& rig = TheRig();
  rig.store->WaitForWrites();
  Timed(state, [] {}, [&] { rig.TapSomewhere(); });
}
BENCHMARK(BM_TapFill)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state) {
  Rig& rig = TheRig();
  Timed(state, [&] { rig.TapSomewhere(); }, [&] { rig.canvas->Undo(); });
}
BENCHMARK(BM_Undo)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// The save's GUI-thread share: what the canvas does in the frame that saves.
void BM_SaveGuiThread(benchmark::State& state) {
  Rig& rig = TheRig();
  Timed(
      state,
      [&] {
        rig.store->WaitForWrites();
        rig.TapSomewhere();
      },
      [&] { rig.canvas->SaveIfChanged(); });
  rig.store->WaitForWrites();
}
BENCHMARK(BM_SaveGuiThread)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The first fill after a save: at once (arg 0), and a frame later (arg 16, in ms), as the next
// touch comes at the earliest.
void BM_FirstFillAfterSave(benchmark::State& state) {
  Rig& rig = TheRig();
  const int gap = int(state.range(0));
  Timed(
      state,
      [&] {
        rig.store->WaitForWrites();
        rig.TapSomewhere();
        rig.canvas->SaveIfChanged();
        if (gap > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gap));
      },
      [&] { rig.TapSomewhere(); });
  rig.store->WaitForWrites();
}
BENCHMARK(BM_FirstFillAfterSave)->Arg(0)->Arg(16)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// A whole save until its files and the index are on disk; nearly all of it is the writer
// thread's. Arg 0: a new artwork (four files), 1: a continued one (the layer and the icon).
void BM_SaveUntilWritten(benchmark::State& state) {
  Rig& rig = TheRig();
  const bool continued = state.range(0) == 1;
  rig.store->WaitForWrites();
  rig.Open();
  rig.canvas->SaveIfChanged();
  rig.store->WaitForWrites();
  Timed(
      state,
      [&] {
        if (!continued) {
          rig.canvas->SetActivePage(ThePage().config);  // same picture, a new artwork of it
          for (size_t i = 0; i < ThePage().taps.size(); i += 2) rig.Tap(ThePage().taps[i]);
        }
        rig.TapSomewhere();
      },
      [&] {
        rig.canvas->SaveIfChanged();
        rig.store->WaitForWrites();
      });
  state.SetLabel(continued ? "continued (2 files)" : "new artwork (4 files)");
}
BENCHMARK(BM_SaveUntilWritten)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Parts of a save on the writer's side, to tell the encoders' share from the disk's.
void BM_IconCompose(benchmark::State& state) {
  const ScreenToTex::View view{TheRig().canvas->ColorLayer(), TheRig().canvas->OutlineTexture().Image()};
  for (auto _ : state) benchmark::DoNotOptimize(ScreenToTex::Compose(view, 512));
}
BENCHMARK(BM_IconCompose)->Iterations(10)->Unit(benchmark::kMillisecond);

// An atomic write of a file the size of an encoded colour layer, flushed to the disk.
void BM_AtomicWrite(benchmark::State& state) {
  const QByteArray bytes(200 * 1024, 'x');
  const QString path = TheRig().folder.filePath(QStringLiteral("written"));
  for (auto _ : state) benchmark::DoNotOptimize(engine::AtomicFile::Write(path, bytes));
}
BENCHMARK(BM_AtomicWrite)->Iterations(10)->Unit(benchmark::kMillisecond);

QByteArray QtPng(const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

// Qt's writer on the colour layer: its default (-1), and quality 80 (zlib level 1 in Qt's
// mapping), the fastest that still compresses.
void BM_EncodeQt(benchmark::State& state) {
  const QImage layer = TheRig().canvas->ColorLayer();
  size_t bytes = 0;
  for (auto _ : state) bytes = size_t(QtPng(layer, int(state.range(0))).size());
  state.counters["KB"] = double(bytes) / 1024;
}
BENCHMARK(BM_EncodeQt)->Arg(-1)->Arg(80)->Iterations(5)->Unit(benchmark::kMillisecond);

#ifdef HAVE_PNG_ENCODER
using engine::PngEncoder;
void EncodeLibpng(benchmark::State& state, PngEncoder::Settings settings) {
  const QImage layer = TheRig().canvas->ColorLayer();
  size_t bytes = 0;
  for (auto _ : state) bytes = size_t(PngEncoder::Encode(layer, settings).size());
  state.counters["KB"] = double(bytes) / 1024;
}
using F = PngEncoder::Filter;
BENCHMARK_CAPTURE(EncodeLibpng, sub_1_rle, PngEncoder::Settings{F::Sub, 1, true})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeLibpng, none_1_rle, PngEncoder::Settings{F::None, 1, true})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeLibpng, up_1_rle, PngEncoder::Settings{F::Up, 1, true})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeLibpng, sub_1, PngEncoder::Settings{F::Sub, 1, false})->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeLibpng, paeth_3_rle, PngEncoder::Settings{F::Paeth, 3, true})->Iterations(5)->Unit(benchmark::kMillisecond);
#endif

// Prints the figures against their budgets after the usual table.
class BudgetReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const std::string name = run.benchmark_name();
      std::string key = name.substr(0, name.find("/iterations"));
      if (const auto slash = key.find("/manual_time"); slash != std::string::npos) key.erase(slash);
      ms[key] = run.real_accumulated_time / double(run.iterations) * 1e3;
      for (const auto& [counter, value] : run.counters) counters[key + ":" + counter] = value.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto verdict = [](double value, double budget) { return value <= budget ? "met" : "missed"; };
    std::printf("\nAgainst the budgets (same run):\n");
    for (const char* key : {"BM_TapFill", "BM_Undo", "BM_SaveGuiThread", "BM_FirstFillAfterSave/0",
                            "BM_FirstFillAfterSave/16"}) {
      const double worst = counters[std::string(key) + ":worst_ms"];
      std::printf("  %-26s mean %7.3f ms, worst %7.3f ms (frame budget 16 ms: %s)\n", key, ms[key], worst,
                  verdict(worst, 16));
    }
    std::printf("  save until written: new artwork %.1f ms (budget 150 ms: %s), continued %.1f ms (budget 60 ms: %s)\n",
                ms["BM_SaveUntilWritten/0"], verdict(ms["BM_SaveUntilWritten/0"], 150), ms["BM_SaveUntilWritten/1"],
                verdict(ms["BM_SaveUntilWritten/1"], 60));
    std::printf("  parts: icon composed %.1f ms, an atomic write of 200 KB %.1f ms\n", ms["BM_IconCompose"],
                ms["BM_AtomicWrite"]);
    const double qt = ms["BM_EncodeQt/-1"];
    std::printf("  colour layer PNG: Qt default %.1f ms (%.0f KB), Qt quality 80 %.1f ms (%.0f KB)\n", qt,
                counters["BM_EncodeQt/-1:KB"], ms["BM_EncodeQt/80"], counters["BM_EncodeQt/80:KB"]);
    for (const auto& [key, value] : ms) {
      if (key.rfind("EncodeLibpng", 0) != 0) continue;
      std::printf("    libpng %-16s %6.1f ms (%5.0f KB) = Qt default / %.1f, Qt quality 80 / %.1f\n",
                  key.substr(key.find('/') + 1).c_str(), value, counters[key + ":KB"], qt / value,
                  ms["BM_EncodeQt/80"] / value);
    }
  }

 private:
  std::map<std::string, double> ms;
  std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BudgetReporter reporter;
  {
    Rig rig;
    rigInstance = &rig;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    rigInstance = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}

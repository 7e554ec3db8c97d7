// The GUI thread while a person's picture is imported: the real "Main Menu" scene in a window against the embedded
// server, a picture file handed to the import as the Import button hands it, and every frame timed until the
// colouring screen is up. Frames of the same menu at rest, with the same busy indicator turning, are timed in the
// same run for comparison. Each frame's cost is the frame loop's own timing (its budget is 4 ms) and, with Qt's
// events and rendering, the whole frame, in wall time and in the GUI thread's own CPU time.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/core/VornUIUtilites.h"
#include "app/imports/PictureImport.h"
#include "content/LineArtGenerator.h"
#include "engine/core/SceneManager.h"
#include "bench/app/support/BenchApp.h"

namespace {

using Frames = bench::FrameSamples;

struct Figures {
  QString picture;
  Frames idle;       // the menu at rest with the busy indicator shown
  Frames importing;  // from the file handed over until the import reports
  Frames opening;    // from the report until the colouring screen is up
  double importMs = 0;
  double colouringMs = 0;  // from the file handed over until the colouring screen is up
  bool complete = false;
};

std::vector<Figures>& Results() {
  static std::vector<Figures> results;
  return results;
}

class ImportRun {
 public:
  ImportRun() : harness("bench-import-frames", Options()) {}

  void Frame(Frames* into) { harness.Frame(into); }
  bool Until(const std::function<bool()>& done, Frames* into = nullptr) { return harness.Until(done, into); }

  bool MenuSettled() {
    scenes->LoadScene(QStringLiteral("Main Menu"));
    if (!Until([this] { return scenes->ActiveSceneName() == QLatin1String("Main Menu") && app::VornUIUtilites::Instance(); }))
      return false;
    for (int i = 0; i < 180; ++i) Frame(nullptr);
    return true;
  }

  bool Import(const QString& file, Figures& figures) {
    if (!MenuSettled()) {
      std::fprintf(stderr, "bench-import-frames: the menu did not come up (%s)\n", qPrintable(scenes->ActiveSceneName()));
      return false;
    }
    app::VornUIUtilites* ui = app::VornUIUtilites::Instance();
    ui->ShowPreloader();
    for (int i = 0; i < 30; ++i) Frame(nullptr);
    for (int i = 0; i < 120; ++i) Frame(&figures.idle);
    ui->HidePreloader();
    for (int i = 0; i < 30; ++i) Frame(nullptr);

    app::PictureImport* import = app::PictureImport::Shared();
    bool reported = false;
    const auto connection = QObject::connect(import, &app::PictureImport::imported, [&] { reported = true; });
    QElapsedTimer took;
    took.start();
    import->ImportFile(file);
    const bool imported = Until([&] { return reported; }, &figures.importing);
    figures.importMs = double(took.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    if (!imported) {
      std::fprintf(stderr, "bench-import-frames: %s was not imported\n", qPrintable(file));
      return false;
    }
    const bool opened = Until([this] { return scenes->ActiveSceneName() == QLatin1String("Drawing"); }, &figures.opening);
    figures.colouringMs = double(took.nsecsElapsed()) / 1e6;
    return opened;
  }

  static bench::BenchApp::Options Options() {
    bench::BenchApp::Options options;
    options.server = bench::BenchApp::SmallServer(2, 64);
    // The busy indicator, popups and toasts the import shows live on the layer over every scene.
    options.sharedOverlays = true;
    return options;
  }

  bench::BenchApp harness;
  std::unique_ptr<engine::SceneManager>& scenes = harness.scenes;
};

// Line art as a person would pick it: a square PNG, or a phone's 12-megapixel JPEG of a drawing.
QString WritePicture(const QString& folder, int width, int height) {
  const content::LineArt art = content::GenerateLineArt(content::MotifFamily::Flower, 11, std::max(width, height));
  const QImage picture = art.image.copy((art.image.width() - width) / 2, (art.image.height() - height) / 2, width, height);
  const bool square = width == height;
  const QString path = QStringLiteral("%1/picked-%2x%3.%4").arg(folder).arg(width).arg(height).arg(square ? "png" : "jpg");
  if (!picture.save(path, nullptr, square ? -1 : 90)) std::fprintf(stderr, "bench-import-frames: %s not written\n", qPrintable(path));
  return path;
}

void BM_ImportFrames(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  Figures figures;
  figures.picture = QStringLiteral("%1 x %2").arg(width).arg(height);
  for (auto _ : state) {
    ImportRun run;
    const QString file = WritePicture(run.harness.appData.path(), width, height);
    figures.complete = run.Import(file, figures);
  }
  if (!figures.complete) state.SkipWithError("the picture did not reach the colouring screen");
  state.counters["import_ms"] = figures.importMs;
  state.counters["to_colouring_ms"] = figures.colouringMs;
  state.counters["idle_loop_ms_max"] = Frames::Max(figures.idle.loopMs);
  state.counters["import_loop_ms_max"] = Frames::Max(figures.importing.loopMs);
  state.counters["import_frames_over_4ms"] = Frames::Over(figures.importing.loopMs, bench::LoopBudgetMs);
  Results().push_back(figures);
}
BENCHMARK(BM_ImportFrames)->Args({2048, 2048})->Args({4000, 3000})->Iterations(1)->Unit(benchmark::kMillisecond);

void Line(const char* label, const Frames& f) {
  std::printf("  %-32s %4zu frames | loop max %7.3f p99 %7.3f over 4 ms %2d | whole max %7.3f p99 %7.3f | "
              "GUI-thread CPU max %7.3f p99 %7.3f over 4 ms %2d\n",
              label, f.loopMs.size(), Frames::Max(f.loopMs), Frames::Percentile(f.loopMs, 0.99),
              Frames::Over(f.loopMs, bench::LoopBudgetMs), Frames::Max(f.wholeMs), Frames::Percentile(f.wholeMs, 0.99),
              Frames::Max(f.cpuMs), Frames::Percentile(f.cpuMs, 0.99), Frames::Over(f.cpuMs, bench::LoopBudgetMs));
}

void PrintRatios() {
  for (const Figures& f : Results()) {
    if (!f.complete) continue;
    std::printf("\nImport of a %s picture (%.0f ms from the file handed over to the picture stored, %.0f ms to the colouring "
                "screen), GUI thread, ms:\n",
                qPrintable(f.picture), f.importMs, f.colouringMs);
    Line("at rest, busy indicator turning", f.idle);
    Line("importing", f.importing);
    Line("opening the colouring screen", f.opening);
    const double idleMax = Frames::Max(f.idle.loopMs);
    const double idleCpu = Frames::Max(f.idle.cpuMs);
    std::printf("  importing / at rest: loop max %.2f x, GUI-thread CPU max %.2f x\n",
                idleMax > 0 ? Frames::Max(f.importing.loopMs) / idleMax : 0,
                idleCpu > 0 ? Frames::Max(f.importing.cpuMs) / idleCpu : 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  return 0;
}

// My Work as a person with many artworks sees it: the real "Main Menu" scene in a window against
// the embedded server, 300 artworks saved on the device, the My Work page flicked from top to
// bottom at a steady speed. Every frame's cost is read from the frame loop's own timing (its
// budget is 4 ms) and, with Qt's events and rendering, as a whole frame (16 ms at 60 per second).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <cstdio>
#include <functional>

#include "app/artworks/VornImagesManager.h"
#include "app/profile/VornProfileManagerUI.h"
#include "bench/app/support/BenchApp.h"

namespace {

using bench::FrameBudgetMs;
using bench::FrameSamples;
using bench::LoopBudgetMs;

constexpr int Artworks = 300;
// A brisk flick: a screen height in about half a second.
constexpr double PixelsPerFrame = 32.0;

struct Figures {
  FrameSamples scrolling;
  bool complete = false;
};

class MyWorkRun {
 public:
  MyWorkRun() : harness("bench-mywork", Options()) {}

  static bench::BenchApp::Options Options() {
    bench::BenchApp::Options options;
    options.server = bench::BenchApp::SmallServer(2, 64);
    options.beforeWindow = [] { SaveArtworks(); };
    return options;
  }

  // Icons of the size a 960-pixel-high screen saves (256), each its own colour.
  static void SaveArtworks() {
    app::VornImagesManager store;
    store.Wake();
    QImage layer(64, 64, QImage::Format_RGBA8888);
    QImage icon(256, 256, QImage::Format_RGBA8888);
    for (int i = 0; i < Artworks; ++i) {
      const QColor colour = QColor::fromHsv((i * 37) % 360, 160, 220);
      layer.fill(colour);
      icon.fill(Qt::white);
      for (int y = 32; y < 224; ++y)
        for (int x = 32 + (i % 5) * 8; x < 224; ++x) icon.setPixelColor(x, y, colour);
      const QString name = QString::number(1000 + i);
      store.SaveThisImageAndReturnName(engine::Texture(layer), engine::Texture(layer), engine::Texture(layer),
                                       engine::Texture(icon), name, app::VornImagesManager::ProductName() + '_' + name);
    }
    store.WaitForWrites();
  }

  void Frame(FrameSamples* into) { harness.Frame(into); }
  bool Until(const std::function<bool()>& done, FrameSamples* into = nullptr) { return harness.Until(done, into); }

  bool Scroll(Figures& figures) {
    harness.scenes->LoadScene(QStringLiteral("Main Menu"));
    if (!Until([] { return engine::ui::UIScreenManager::Instance() &&
                           engine::ui::UIScreenManager::Instance()->Find(QStringLiteral("MyWorkTab"), QStringLiteral("Main")); }))
      return false;
    // Settled first (the menu opens its last tab as it starts), then the tab is pressed.
    for (int i = 0; i < 120; ++i) Frame(nullptr);
    auto* tab = harness.Named<QObject>(QStringLiteral("mainTab_2"));
    if (!tab) return false;
    QMetaObject::invokeMethod(tab, "clicked");
    if (!Until([] {
          const app::VornProfileManagerUI* page = app::VornProfileManagerUI::Instance();
          return page && page->SavedCount() == Artworks;
        }))
      return false;
    for (int i = 0; i < 60; ++i) Frame(nullptr);
    auto* grid = harness.Named(QStringLiteral("savedArtworks"));
    if (!grid) return false;
    const double end = grid->property("contentHeight").toDouble() - grid->height();
    for (double y = 0; y < end; y += PixelsPerFrame) {
      grid->setProperty("contentY", y);
      Frame(&figures.scrolling);
    }
    return end > 0;
  }

  bench::BenchApp harness;
};

Figures& Result() {
  static Figures figures;
  return figures;
}

void BM_MyWorkScrollsThrough300Artworks(benchmark::State& state) {
  Figures& f = Result();
  for (auto _ : state) {
    MyWorkRun run;
    f = {};
    f.complete = run.Scroll(f);
  }
  if (!f.complete) state.SkipWithError("My Work did not list the artworks");
  const auto& loop = f.scrolling.loopMs;
  state.counters["frames"] = double(loop.size());
  state.counters["loop_ms_max"] = FrameSamples::Max(loop);
  state.counters["loop_ms_p99"] = FrameSamples::Percentile(loop, 0.99);
  state.counters["loop_ms_mean"] = FrameSamples::Mean(loop);
  state.counters["loop_frames_over_4ms"] = FrameSamples::Over(loop, LoopBudgetMs);
  state.counters["frame_ms_p99"] = FrameSamples::Percentile(f.scrolling.wholeMs, 0.99);
}
BENCHMARK(BM_MyWorkScrollsThrough300Artworks)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintRatios() {
  const Figures& f = Result();
  if (!f.complete) return;
  const auto& loop = f.scrolling.loopMs;
  const auto& whole = f.scrolling.wholeMs;
  std::printf("\nMy Work, %d artworks, one flick top to bottom (%zu frames):\n", Artworks, loop.size());
  std::printf("  loop cost: max %.3f ms = %.2f x the %.0f ms budget; p99 %.3f ms; mean %.3f ms; %d frames over\n",
              FrameSamples::Max(loop), FrameSamples::Max(loop) / LoopBudgetMs, LoopBudgetMs, FrameSamples::Percentile(loop, 0.99),
              FrameSamples::Mean(loop), FrameSamples::Over(loop, LoopBudgetMs));
  std::printf("  whole frame (loop, events, render): p99 %.3f ms = %.2f x the %.0f ms frame; max %.3f ms; %d frames over\n",
              FrameSamples::Percentile(whole, 0.99), FrameSamples::Percentile(whole, 0.99) / FrameBudgetMs, FrameBudgetMs,
              FrameSamples::Max(whole), FrameSamples::Over(whole, FrameBudgetMs));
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

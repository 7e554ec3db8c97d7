// The main menu as a person first sees it: the real "Main Menu" scene in a window, against the
// embedded server, filling its "FREE" row of 72 pictures (one button per frame, then thumbnails
// one at a time). Every frame's cost is read from the frame loop's own timing; the same run then
// visits the menu a second time and counts what went to the network. It runs in a phone's window
// (540 x 960) and a desktop's (1920 x 1080); --benchmark_repetitions=N repeats each. Figures are
// reported as counters and, after the runs, one line per run as ratios to the frame budgets.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "app/catalogue/ImageCategoryContainer.h"
#include "bench/app/support/BenchApp.h"
#include "engine/net/NetworkAccess.h"

namespace {

using bench::FrameBudgetMs;
using bench::FrameSamples;
using bench::LoopBudgetMs;

struct Figures {
  QSize window;
  FrameSamples filling;     // frames while the row's 72 buttons are made
  FrameSamples thumbnails;  // frames while their thumbnails come in
  FrameSamples idle;        // the filled menu standing still
  int firstVisitNetwork = 0;
  int firstVisitThumbnails = 0;
  int secondVisitNetwork = 0;
  int secondVisitThumbnails = 0;
  bool complete = false;

  int WholeOver() const {
    return FrameSamples::Over(filling.wholeMs, FrameBudgetMs) + FrameSamples::Over(thumbnails.wholeMs, FrameBudgetMs);
  }
};

class MenuRun {
 public:
  explicit MenuRun(QSize size) : harness("bench-menu", Options(size)) {
    QObject::connect(&engine::NetworkAccess::Manager(), &QNetworkAccessManager::finished, &harness.window,
                     [this](QNetworkReply* reply) {
                       if (!reply->url().scheme().startsWith(QLatin1String("http"))) return;
                       // Answers from the response cache never left the device.
                       if (reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool()) return;
                       ++network;
                       if (reply->url().path().contains(QLatin1String("preview"))) ++thumbnails;
                     });
  }

  // One visit: the menu loads, its row fills, its thumbnails come in. False when it stalls.
  bool Visit(Figures& figures, bool measure) {
    network = thumbnails = 0;
    // The load happens at the end of a frame; until then the last visit's menu is still up.
    bool loaded = false;
    const QMetaObject::Connection watch =
        QObject::connect(harness.scenes.get(), &engine::SceneManager::activeSceneChanged, [&loaded] { loaded = true; });
    harness.scenes->LoadScene(QStringLiteral("Main Menu"));
    const bool opened = harness.Until([&] { return loaded && harness.FreeRow() && harness.FreeRow()->HasPage(); });
    QObject::disconnect(watch);
    if (!opened) return false;
    app::ImageCategoryContainer* row = harness.FreeRow();
    if (!harness.Until([&] { return row->ImagesLoaded() && row->ButtonCount() >= 72; }, measure ? &figures.filling : nullptr))
      return false;
    if (!harness.Until([&] { return row->ImageIndex() >= row->ButtonCount() && !row->Downloading(); },
                   measure ? &figures.thumbnails : nullptr))
      return false;
    if (measure)
      for (int i = 0; i < 120; ++i) harness.Frame(&figures.idle);
    return true;
  }

  bench::BenchApp harness;
  int network = 0;
  int thumbnails = 0;

 private:
  static bench::BenchApp::Options Options(QSize size) {
    bench::BenchApp::Options options;
    options.server = bench::BenchApp::SmallServer(80, 256);
    options.window = size;
    return options;
  }
};

std::vector<Figures>& Results() {
  static std::vector<Figures> figures;
  return figures;
}

void BM_MainMenuFillsARowOf72(benchmark::State& state) {
  Figures f;
  f.window = QSize(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    MenuRun run(f.window);
    f.complete = run.Visit(f, true);
    f.firstVisitNetwork = run.network;
    f.firstVisitThumbnails = run.thumbnails;
    Figures second;
    f.complete = f.complete && run.Visit(second, false);
    f.secondVisitNetwork = run.network;
    f.secondVisitThumbnails = run.thumbnails;
  }
  if (!f.complete) state.SkipWithError("the menu did not fill");
  state.counters["fill_frames"] = double(f.filling.loopMs.size());
  state.counters["fill_loop_ms_max"] = FrameSamples::Max(f.filling.loopMs);
  state.counters["fill_loop_ms_mean"] = FrameSamples::Mean(f.filling.loopMs);
  state.counters["fill_frame_ms_max"] = FrameSamples::Max(f.filling.wholeMs);
  state.counters["thumb_loop_ms_max"] = FrameSamples::Max(f.thumbnails.loopMs);
  state.counters["thumb_frame_ms_max"] = FrameSamples::Max(f.thumbnails.wholeMs);
  state.counters["idle_loop_ms_mean"] = FrameSamples::Mean(f.idle.loopMs);
  state.counters["frames_over_16ms"] = double(f.WholeOver());
  state.counters["visit1_thumbnail_requests"] = f.firstVisitThumbnails;
  state.counters["visit2_thumbnail_requests"] = f.secondVisitThumbnails;
  state.counters["visit2_network_requests"] = f.secondVisitNetwork;
  Results().push_back(std::move(f));
}
BENCHMARK(BM_MainMenuFillsARowOf72)
    ->ArgNames({"width", "height"})
    ->Args({540, 960})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The slowest frames of a phase with their place in it, to tell a first-frame cost from a steady one.
void PrintSlowest(const char* phase, const std::vector<double>& ms) {
  std::vector<size_t> order(ms.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ms[a] > ms[b]; });
  std::printf("    slowest %s frames:", phase);
  for (size_t i = 0; i < std::min<size_t>(5, order.size()); ++i) std::printf(" #%zu %.2f ms", order[i], ms[order[i]]);
  std::printf("\n");
}

void PrintRun(const Figures& f) {
  if (!f.complete) {
    std::printf("\nMain menu, %d x %d: did not fill\n", f.window.width(), f.window.height());
    return;
  }
  const double fillMax = FrameSamples::Max(f.filling.loopMs);
  const double thumbMax = FrameSamples::Max(f.thumbnails.loopMs);
  const double worstWhole = std::max(FrameSamples::Max(f.filling.wholeMs), FrameSamples::Max(f.thumbnails.wholeMs));
  const double idle = FrameSamples::Mean(f.idle.loopMs);
  const double fillMean = FrameSamples::Mean(f.filling.loopMs);
  std::printf("\nMain menu, %d x %d, one run (%zu frames making buttons, %zu frames of thumbnails):\n", f.window.width(),
              f.window.height(), f.filling.loopMs.size(), f.thumbnails.loopMs.size());
  PrintSlowest("button (loop)", f.filling.loopMs);
  PrintSlowest("thumbnail (loop)", f.thumbnails.loopMs);
  PrintSlowest("button (whole)", f.filling.wholeMs);
  PrintSlowest("thumbnail (whole)", f.thumbnails.wholeMs);
  std::printf("  loop cost while buttons are made: max %.3f ms = %.2f x the %.0f ms budget (%d frames over); mean %.3f ms = %.1f x idle\n",
              fillMax, fillMax / LoopBudgetMs, LoopBudgetMs, FrameSamples::Over(f.filling.loopMs, LoopBudgetMs), fillMean,
              idle > 0 ? fillMean / idle : 0.0);
  std::printf("  loop cost while thumbnails come in: max %.3f ms = %.2f x the %.0f ms budget\n", thumbMax,
              thumbMax / LoopBudgetMs, LoopBudgetMs);
  std::printf("  whole frame (loop, events, render): worst %.3f ms = %.2f x the %.0f ms frame; %d of %zu frames over it"
              " (%d making buttons, %d of thumbnails)\n",
              worstWhole, worstWhole / FrameBudgetMs, FrameBudgetMs, f.WholeOver(),
              f.filling.wholeMs.size() + f.thumbnails.wholeMs.size(), FrameSamples::Over(f.filling.wholeMs, FrameBudgetMs),
              FrameSamples::Over(f.thumbnails.wholeMs, FrameBudgetMs));
  std::printf("  thumbnails from the network: first visit %d, second visit %d (all requests on the second: %d)\n",
              f.firstVisitThumbnails, f.secondVisitThumbnails, f.secondVisitNetwork);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Figures& f : Results()) PrintRun(f);
  return 0;
}

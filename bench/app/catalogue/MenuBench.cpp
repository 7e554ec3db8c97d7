// The main menu as a person first sees it: the real "Main Menu" scene in a window, against the
// embedded server, filling its "FREE" row of 72 pictures (one button per frame, then thumbnails
// one at a time). Every frame's cost is read from the frame loop's own timing; the same run then
// visits the menu a second time and counts what went to the network. Figures are reported as
// counters and, after the run, as ratios to the frame budgets and to the idle menu's frame.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/MenuController.h"
#include "app/core/AppSettings.h"
#include "app/scenes/SceneList.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/net/NetworkAccess.h"
#include "engine/ui/Install.h"
#include "engine/ui/UIScreenManager.h"
#include "server/EmbeddedServer.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr double LoopBudgetMs = 4.0;
constexpr double FrameBudgetMs = 16.0;

struct Frames {
  std::vector<double> loopMs;   // the frame loop's own cost (FrameLoop::LastFrameMs)
  std::vector<double> wholeMs;  // the loop plus Qt's events, polish and rendering of the window
  double Max(const std::vector<double>& v) const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
  double Mean(const std::vector<double>& v) const {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  }
  int Over(const std::vector<double>& v, double limit) const {
    return int(std::count_if(v.begin(), v.end(), [limit](double ms) { return ms > limit; }));
  }
};

struct Figures {
  Frames filling;     // frames while the row's 72 buttons are made
  Frames thumbnails;  // frames while their thumbnails come in
  Frames idle;        // the filled menu standing still
  int firstVisitNetwork = 0;
  int firstVisitThumbnails = 0;
  int secondVisitNetwork = 0;
  int secondVisitThumbnails = 0;
  bool complete = false;
};

// The app's start-up, as main() does it, over a temporary data folder.
class MenuRun {
 public:
  MenuRun() {
    server::ServerConfig config;
    config.dataDir = serverData.path();
    config.seedSource = server::SeedSource::Generated;
    config.seedPicturesPerCategory = 80;
    config.seedImageSize = 256;
    config.seedMedia = server::MediaSeed::None;
    config.passwordCost = server::PasswordCost::Minimal;
    backend = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    if (!backend->Start(&error)) std::fprintf(stderr, "bench-menu: the server did not start: %s\n", qPrintable(error));
    engine::DataFolder::SetOverride(appData.path());
    app::AppSettings settings;
    settings.baseUrl = backend->BaseUrl();
    app::AppSettings::Set(settings);
    if (auto* cache = qobject_cast<QNetworkDiskCache*>(engine::NetworkAccess::Manager().cache()))
      cache->setCacheDirectory(engine::DataFolder::FilePath(QStringLiteral("httpCache")));
    engine::ui::Install(qml);
    window.resize(540, 960);
    window.show();
    scenes = std::make_unique<engine::SceneManager>(&qml, window.contentItem());
    scenes->SetBuildList(app::SceneList());
    QObject::connect(&engine::NetworkAccess::Manager(), &QNetworkAccessManager::finished, &window,
                     [this](QNetworkReply* reply) {
                       if (!reply->url().scheme().startsWith(QLatin1String("http"))) return;
                       // Answers from the response cache never left the device.
                       if (reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool()) return;
                       ++network;
                       if (reply->url().path().contains(QLatin1String("preview"))) ++thumbnails;
                     });
  }
  ~MenuRun() {
    scenes.reset();
    QCoreApplication::processEvents();
    loop.Tick();
    engine::DataFolder::SetOverride({});
  }

  // One frame as the app makes it at 60 frames a second on the real clock: Qt delivers events
  // and renders the window, then the loop ticks (its own cost, without Qt's, is LastFrameMs).
  void Frame(Frames* into) {
    QElapsedTimer whole;
    whole.start();
    QCoreApplication::processEvents();
    loop.Tick();
    window.update();
    const double wholeMs = double(whole.nsecsElapsed()) / 1e6;
    if (into) {
      into->loopMs.push_back(loop.LastFrameMs());
      into->wholeMs.push_back(wholeMs);
    }
    const qint64 left = qint64(FrameSeconds * 1e9) - whole.nsecsElapsed();
    if (left > 0) QThread::usleep(quint64(left / 1000));
  }

  app::ImageCategoryContainer* FreeRow() const {
    app::MenuController* menu = app::MenuController::Instance();
    if (!menu) return nullptr;
    for (const auto& row : menu->Rows())
      if (row && row->catName == QLatin1String("FREE")) return row;
    return nullptr;
  }

  // One visit: the menu loads, its row fills, its thumbnails come in. False when it stalls.
  bool Visit(Figures& figures, bool measure) {
    network = thumbnails = 0;
    // The load happens at the end of a frame; until then the last visit's menu is still up.
    bool loaded = false;
    const QMetaObject::Connection watch =
        QObject::connect(scenes.get(), &engine::SceneManager::activeSceneChanged, [&loaded] { loaded = true; });
    scenes->LoadScene(QStringLiteral("Main Menu"));
    QElapsedTimer real;
    real.start();
    auto until = [&](const std::function<bool()>& done, Frames* into) {
      while (!done()) {
        if (real.elapsed() > 120000) return false;
        Frame(into);
      }
      return true;
    };
    const bool opened = until([&] { return loaded && FreeRow() && FreeRow()->HasPage(); }, nullptr);
    QObject::disconnect(watch);
    if (!opened) return false;
    app::ImageCategoryContainer* row = FreeRow();
    if (!until([&] { return row->ImagesLoaded() && row->ButtonCount() >= 72; }, measure ? &figures.filling : nullptr))
      return false;
    if (!until([&] { return row->ImageIndex() >= row->ButtonCount() && !row->Downloading(); },
               measure ? &figures.thumbnails : nullptr))
      return false;
    if (measure)
      for (int i = 0; i < 120; ++i) Frame(&figures.idle);
    return true;
  }

  QTemporaryDir serverData;
  QTemporaryDir appData;
  std::unique_ptr<server::EmbeddedServer> backend;
  engine::FrameLoop loop{engine::Clock::Mode::Real};
  engine::ui::UIScreenManager screens{nullptr};
  QQmlEngine qml;
  QQuickWindow window;
  std::unique_ptr<engine::SceneManager> scenes;
  int network = 0;
  int thumbnails = 0;
};

Figures& Result() {
  static Figures figures;
  return figures;
}

void BM_MainMenuFillsARowOf72(benchmark::State& state) {
  Figures& f = Result();
  for (auto _ : state) {
    MenuRun run;
    f = {};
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
  state.counters["fill_loop_ms_max"] = f.filling.Max(f.filling.loopMs);
  state.counters["fill_loop_ms_mean"] = f.filling.Mean(f.filling.loopMs);
  state.counters["fill_frame_ms_max"] = f.filling.Max(f.filling.wholeMs);
  state.counters["thumb_loop_ms_max"] = f.thumbnails.Max(f.thumbnails.loopMs);
  state.counters["thumb_frame_ms_max"] = f.thumbnails.Max(f.thumbnails.wholeMs);
  state.counters["idle_loop_ms_mean"] = f.idle.Mean(f.idle.loopMs);
  state.counters["frames_over_16ms"] = double(f.filling.Over(f.filling.wholeMs, FrameBudgetMs) +
                                              f.thumbnails.Over(f.thumbnails.wholeMs, FrameBudgetMs));
  state.counters["visit1_thumbnail_requests"] = f.firstVisitThumbnails;
  state.counters["visit2_thumbnail_requests"] = f.secondVisitThumbnails;
  state.counters["visit2_network_requests"] = f.secondVisitNetwork;
}
BENCHMARK(BM_MainMenuFillsARowOf72)->Iterations(1)->Unit(benchmark::kMillisecond);

// The slowest frames of a phase with their place in it, to tell a first-frame cost from a steady one.
void PrintSlowest(const char* phase, const std::vector<double>& ms) {
  std::vector<size_t> order(ms.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ms[a] > ms[b]; });
  std::printf("  slowest %s frames:", phase);
  for (size_t i = 0; i < std::min<size_t>(5, order.size()); ++i) std::printf(" #%zu %.2f ms", order[i], ms[order[i]]);
  std::printf("\n");
}

void PrintRatios() {
  const Figures& f = Result();
  if (!f.complete) return;
  PrintSlowest("button (loop)", f.filling.loopMs);
  PrintSlowest("thumbnail (loop)", f.thumbnails.loopMs);
  PrintSlowest("thumbnail (whole)", f.thumbnails.wholeMs);
  const double fillMax = f.filling.Max(f.filling.loopMs);
  const double thumbMax = f.thumbnails.Max(f.thumbnails.loopMs);
  const double worstWhole = std::max(f.filling.Max(f.filling.wholeMs), f.thumbnails.Max(f.thumbnails.wholeMs));
  const double idle = f.idle.Mean(f.idle.loopMs);
  std::printf("\nMain menu, one run (%zu frames making buttons, %zu frames of thumbnails):\n",
              f.filling.loopMs.size(), f.thumbnails.loopMs.size());
  std::printf("  loop cost while buttons are made: max %.3f ms = %.2f x the %.0f ms budget; mean %.3f ms = %.1f x idle\n",
              fillMax, fillMax / LoopBudgetMs, LoopBudgetMs, f.filling.Mean(f.filling.loopMs),
              idle > 0 ? f.filling.Mean(f.filling.loopMs) / idle : 0.0);
  std::printf("  loop cost while thumbnails come in: max %.3f ms = %.2f x the %.0f ms budget\n", thumbMax,
              thumbMax / LoopBudgetMs, LoopBudgetMs);
  std::printf("  whole frame (loop, events, render): worst %.3f ms = %.2f x the %.0f ms frame; %d frames over it\n",
              worstWhole, worstWhole / FrameBudgetMs, FrameBudgetMs,
              f.filling.Over(f.filling.wholeMs, FrameBudgetMs) + f.thumbnails.Over(f.thumbnails.wholeMs, FrameBudgetMs));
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
  PrintRatios();
  return 0;
}

// My Work as a person with many artworks sees it: the real "Main Menu" scene in a window against
// the embedded server, 300 artworks saved on the device, the My Work page flicked from top to
// bottom at a steady speed. Every frame's cost is read from the frame loop's own timing (its
// budget is 4 ms) and, with Qt's events and rendering, as a whole frame (16 ms at 60 per second).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

#include "app/artworks/VornImagesManager.h"
#include "app/core/AppSettings.h"
#include "app/profile/VornProfileManagerUI.h"
#include "app/scenes/SceneList.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Install.h"
#include "engine/ui/UIScreenManager.h"
#include "server/EmbeddedServer.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr double LoopBudgetMs = 4.0;
constexpr double FrameBudgetMs = 16.0;
constexpr int Artworks = 300;
// A brisk flick: a screen height in about half a second.
constexpr double PixelsPerFrame = 32.0;

struct Frames {
  std::vector<double> loopMs;
  std::vector<double> wholeMs;
  static double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
  static double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  }
  static double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
  }
  static int Over(const std::vector<double>& v, double limit) {
    return int(std::count_if(v.begin(), v.end(), [limit](double ms) { return ms > limit; }));
  }
};

struct Figures {
  Frames scrolling;
  bool complete = false;
};

class MyWorkRun {
 public:
  MyWorkRun() {
    server::ServerConfig config;
    config.dataDir = serverData.path();
    config.seedSource = server::SeedSource::Generated;
    config.seedPicturesPerCategory = 2;
    config.seedImageSize = 64;
    config.seedMedia = server::MediaSeed::None;
    config.passwordCost = server::PasswordCost::Minimal;
    backend = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    if (!backend->Start(&error)) std::fprintf(stderr, "bench-mywork: the server did not start: %s\n", qPrintable(error));
    engine::DataFolder::SetOverride(appData.path());
    app::AppSettings settings;
    settings.baseUrl = backend->BaseUrl();
    app::AppSettings::Set(settings);
    SaveArtworks();
    engine::ui::Install(qml);
    window.resize(540, 960);
    window.show();
    scenes = std::make_unique<engine::SceneManager>(&qml, window.contentItem());
    scenes->SetBuildList(app::SceneList());
  }
  ~MyWorkRun() {
    scenes.reset();
    QCoreApplication::processEvents();
    loop.Tick();
    engine::DataFolder::SetOverride({});
  }

  // Icons of the size a 960-pixel-high screen saves (256), each its own colour.
  void SaveArtworks() {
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

  bool Until(const std::function<bool()>& done, Frames* into = nullptr) {
    QElapsedTimer real;
    real.start();
    while (!done()) {
      if (real.elapsed() > 120000) return false;
      Frame(into);
    }
    return true;
  }

  bool Scroll(Figures& figures) {
    scenes->LoadScene(QStringLiteral("Main Menu"));
    if (!Until([] { return engine::ui::UIScreenManager::Instance() &&
                           engine::ui::UIScreenManager::Instance()->Find(QStringLiteral("MyWorkTab"), QStringLiteral("Main")); }))
      return false;
    // Settled first (the menu opens its last tab as it starts), then the tab is pressed.
    for (int i = 0; i < 120; ++i) Frame(nullptr);
    auto* tab = window.contentItem()->findChild<QObject*>(QStringLiteral("mainTab_2"));
    if (!tab) return false;
    QMetaObject::invokeMethod(tab, "clicked");
    if (!Until([] {
          const app::VornProfileManagerUI* page = app::VornProfileManagerUI::Instance();
          return page && page->SavedCount() == Artworks;
        }))
      return false;
    for (int i = 0; i < 60; ++i) Frame(nullptr);
    auto* grid = window.contentItem()->findChild<QQuickItem*>(QStringLiteral("savedArtworks"));
    if (!grid) return false;
    const double end = grid->property("contentHeight").toDouble() - grid->height();
    for (double y = 0; y < end; y += PixelsPerFrame) {
      grid->setProperty("contentY", y);
      Frame(&figures.scrolling);
    }
    return end > 0;
  }

  QTemporaryDir serverData;
  QTemporaryDir appData;
  std::unique_ptr<server::EmbeddedServer> backend;
  engine::FrameLoop loop{engine::Clock::Mode::Real};
  engine::ui::UIScreenManager screens{nullptr};
  QQmlEngine qml;
  QQuickWindow window;
  std::unique_ptr<engine::SceneManager> scenes;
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
  state.counters["loop_ms_max"] = Frames::Max(loop);
  state.counters["loop_ms_p99"] = Frames::Percentile(loop, 0.99);
  state.counters["loop_ms_mean"] = Frames::Mean(loop);
  state.counters["loop_frames_over_4ms"] = Frames::Over(loop, LoopBudgetMs);
  state.counters["frame_ms_p99"] = Frames::Percentile(f.scrolling.wholeMs, 0.99);
}
BENCHMARK(BM_MyWorkScrollsThrough300Artworks)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintRatios() {
  const Figures& f = Result();
  if (!f.complete) return;
  const auto& loop = f.scrolling.loopMs;
  const auto& whole = f.scrolling.wholeMs;
  std::printf("\nMy Work, %d artworks, one flick top to bottom (%zu frames):\n", Artworks, loop.size());
  std::printf("  loop cost: max %.3f ms = %.2f x the %.0f ms budget; p99 %.3f ms; mean %.3f ms; %d frames over\n",
              Frames::Max(loop), Frames::Max(loop) / LoopBudgetMs, LoopBudgetMs, Frames::Percentile(loop, 0.99),
              Frames::Mean(loop), Frames::Over(loop, LoopBudgetMs));
  std::printf("  whole frame (loop, events, render): p99 %.3f ms = %.2f x the %.0f ms frame; max %.3f ms; %d frames over\n",
              Frames::Percentile(whole, 0.99), Frames::Percentile(whole, 0.99) / FrameBudgetMs, FrameBudgetMs,
              Frames::Max(whole), Frames::Over(whole, FrameBudgetMs));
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

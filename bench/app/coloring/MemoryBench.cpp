// What the colouring screen of one 2048² page adds to the app's memory: the real scenes in a
// window, the "Main Menu" first and then "Drawing" opened on a page as the picture button hands it
// over (generated line art and region map, decoded from their PNG files), each left to settle and
// rendered before the resident set (VmRSS) is read, with the allocator's free memory handed back
// first so that only what is kept counts. No backend is configured, so the menu stays
// empty and no server's memory is counted.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <malloc.h>
#include <functional>
#include <memory>

#include "app/coloring/DrawingCanvas.h"
#include "app/coloring/LineConfig.h"
#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/scenes/SceneList.h"
#include "content/ImageFiles.h"
#include "content/LineArtGenerator.h"
#include "content/RegionMap.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Install.h"
#include "engine/ui/UIScreenManager.h"

namespace {

double ResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

struct Run {
  Run() {
    engine::DataFolder::SetOverride(data.path());
    app::AppSettings settings;
    settings.baseUrl = QStringLiteral("http://127.0.0.1:9");  // nothing listens: an empty menu
    app::AppSettings::Set(settings);
    engine::ui::Install(qml);
    window.resize(540, 960);
    window.show();
    scenes = std::make_unique<engine::SceneManager>(&qml, window.contentItem());
    app::InstallScenes(*scenes);
  }
  ~Run() {
    scenes.reset();
    QCoreApplication::processEvents();
    loop.Tick();
    engine::DataFolder::SetOverride({});
  }
  void Frame() {
    QCoreApplication::processEvents();
    loop.Tick();
    window.update();
    QThread::usleep(16000);
  }
  bool Until(const std::function<bool()>& done) {
    QElapsedTimer real;
    real.start();
    while (!done()) {
      if (real.elapsed() > 60000) return false;
      Frame();
    }
    return true;
  }
  void Settle() {
    for (int i = 0; i < 120; ++i) Frame();
  }
  bool Showing(const QString& name) const { return scenes->ActiveSceneName() == name; }

  QTemporaryDir data;
  engine::FrameLoop loop{engine::Clock::Mode::Real};
  engine::ui::UIScreenManager screens{nullptr};
  QQmlEngine qml;
  QQuickWindow window;
  std::unique_ptr<engine::SceneManager> scenes;
};

// The page's two files as the catalogue serves them.
struct PageFiles {
  QByteArray lineArt;
  QByteArray regionMap;
};

PageFiles MakePageFiles() {
  const content::LineArt art = content::GenerateLineArt(content::MotifFamily::Mandala, 7, 2048);
  QString error;
  const std::optional<content::RegionMap> map = content::BuildRegionMap(art.image, &error);
  return {content::EncodePng(art.image), map ? content::EncodePng(map->image) : QByteArray()};
}

// The page as the picture button makes it from the two downloads.
app::ColoringPageConfig MakePage(const PageFiles& files) {
  app::ColoringPageConfig page;
  page.name = QStringLiteral("57");
  page.scratchID = page.name;
  page.UniqueId = QStringLiteral("Plumvale_57");
  page.OutlineTexture = *engine::Texture::Decode(files.lineArt);
  page.RegionTexture = *engine::Texture::Decode(files.regionMap);
  page.OutlineTexture.SetFilter(engine::FilterMode::Point);
  page.RegionTexture.SetFilter(engine::FilterMode::Point);
  return page;
}

void BM_ColouringScreenMemory(benchmark::State& state) {
  double menu = 0, colouring = 0;
  for (auto _ : state) {
    Run run;
    run.scenes->LoadScene(QStringLiteral("Main Menu"));
    if (!run.Until([&] { return run.Showing(QStringLiteral("Main Menu")) && app::GameManager::Instance(); })) {
      state.SkipWithError("the menu did not open");
      return;
    }
    // The files are made before the menu is measured (they stand for the downloads), the page
    // after, as the app decodes it when a picture is opened.
    const PageFiles files = MakePageFiles();
    run.Settle();
    malloc_trim(0);
    menu = ResidentMb();
    app::GameManager::Instance()->SetPage(MakePage(files));
    if (!run.Until([&] { return run.Showing(QStringLiteral("Drawing")); })) {
      state.SkipWithError("the colouring screen did not open");
      return;
    }
    run.Settle();
    malloc_trim(0);
    colouring = ResidentMb();
    // A look at what was measured, when asked for.
    if (const QString shot = qEnvironmentVariable("BENCH_MEMORY_SCREENSHOT"); !shot.isEmpty()) {
      // With some of the page coloured, so the colours under the line art show too.
      if (auto* canvas = run.scenes->ActiveSceneRoot()->findChild<app::DrawingCanvas*>()) {
        canvas->SetCurrentBrush(app::LineConfig::ColoringFill);
        for (int i = 0; i < 60; ++i) {
          const QPointF point(((i * 37) % 90 - 45) * 20.0, ((i * 53) % 90 - 45) * 20.0);
          canvas->GetLineConfig()->SetCurrentColor(QColor::fromHsv((i * 47) % 360, 170, 230));
          canvas->PointerDown(point);
          canvas->PointerUp(point);
        }
      }
      for (int i = 0; i < 10; ++i) run.Frame();
      run.window.grabWindow().save(shot);
    }
  }
  state.counters["menu_MB"] = menu;
  state.counters["colouring_MB"] = colouring;
  state.counters["added_MB"] = colouring - menu;
  std::printf("colouring screen of a 2048x2048 page: menu %.1f MB, colouring %.1f MB, added %.1f MB (budget 80 MB: %s)\n",
              menu, colouring, colouring - menu, colouring - menu <= 80 ? "met" : "missed");
}
BENCHMARK(BM_ColouringScreenMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

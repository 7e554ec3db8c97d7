/*
 * Runs the app in one process against its own embedded server and drives it frame by frame. The
 * constructor starts the server first, because the app's settings need its address, then redirects
 * the data folder, and only then opens the window and builds the scenes. Until calls Frame
 * repeatedly, and Frame is where events, the loop's tick and the timing come together. The data
 * folder, settings and network cache are reached through static calls, so two instances alive at
 * once would share them.
 */
#include "bench/app/support/BenchApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QThread>

#include <cstdio>
#include <ctime>

#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/MenuController.h"
#include "app/core/AppSettings.h"
#include "app/scenes/SceneList.h"
#include "engine/io/DataFolder.h"
#include "engine/net/NetworkAccess.h"
#include "engine/ui/Install.h"

namespace bench {
namespace {

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

server::ServerConfig BenchApp::SmallServer(int picturesPerCategory, int imageSize) {
  server::ServerConfig config;
  config.seedSource = server::SeedSource::Generated;
  config.seedPicturesPerCategory = picturesPerCategory;
  config.seedImageSize = imageSize;
  config.seedMedia = server::MediaSeed::None;
  config.passwordCost = server::PasswordCost::Minimal;
  return config;
}

BenchApp::BenchApp(const char* name, Options options) {
  options.server.dataDir = serverData.path();
  backend = std::make_unique<server::EmbeddedServer>(options.server);
  QString error;
  if (!backend->Start(&error)) std::fprintf(stderr, "%s: the server did not start: %s\n", name, qPrintable(error));
  engine::DataFolder::SetOverride(appData.path());
  app::AppSettings settings;
  settings.baseUrl = backend->BaseUrl();
  app::AppSettings::Set(settings);
  // The network cache lives in this run's data folder, also when a process makes several runs.
  if (auto* cache = qobject_cast<QNetworkDiskCache*>(engine::NetworkAccess::Manager().cache()))
    cache->setCacheDirectory(engine::DataFolder::FilePath(QStringLiteral("httpCache")));
  if (options.beforeWindow) options.beforeWindow();
  engine::ui::Install(qml);
  window.resize(options.window);
  window.show();
  scenes = std::make_unique<engine::SceneManager>(&qml, window.contentItem());
  if (options.sharedOverlays)
    app::InstallScenes(*scenes);
  else
    scenes->SetBuildList(app::SceneList());
}

BenchApp::~BenchApp() {
  // Reset by hand because members are destroyed only after this body, while the event pass and
  // tick below should run with the scenes gone but the loop, engine and window still alive.
  scenes.reset();
  QCoreApplication::processEvents();
  loop.Tick();
  engine::DataFolder::SetOverride({});
}

void BenchApp::Frame(FrameSamples* into) {
  QElapsedTimer whole;
  whole.start();
  const double cpuStart = ThreadCpuMs();
  QCoreApplication::processEvents();
  loop.Tick();
  // This only requests a repaint, so the rendering it causes is counted in a later frame's
  // samples.
  window.update();
  if (into) {
    into->loopMs.push_back(loop.LastFrameMs());
    into->wholeMs.push_back(double(whole.nsecsElapsed()) / 1e6);
    into->cpuMs.push_back(ThreadCpuMs() - cpuStart);
  }
  // Work of 5 ms leaves about 11.67 ms to sleep; a frame over budget sleeps not at all.
  const qint64 left = qint64(FrameSeconds * 1e9) - whole.nsecsElapsed();
  if (left > 0) QThread::usleep(quint64(left / 1000));
}

bool BenchApp::Until(const std::function<bool()>& done, FrameSamples* into, int limitMs) {
  QElapsedTimer real;
  real.start();
  while (!done()) {
    // Checked between frames only, so one slow frame can overrun the limit.
    if (real.elapsed() > limitMs) return false;
    Frame(into);
  }
  return true;
}

app::ImageCategoryContainer* BenchApp::FreeRow() const {
  app::MenuController* menu = app::MenuController::Instance();
  if (!menu) return nullptr;
  for (const auto& row : menu->Rows())
    if (row && row->catName == QLatin1String("FREE")) return row;
  return nullptr;
}

}  // namespace bench

// The gallery tab with 200 published artworks, scrolled from top to bottom as a quick thumb
// would, beside the main menu's first row of 72 pictures scrolled the same way, in one run on
// the real clock against the embedded server. Each frame's loop cost is read from the frame
// loop's own timing, and the whole frame (Qt's events and rendering too) around it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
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

#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/MenuController.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/AppSettings.h"
#include "app/scenes/SceneList.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/Texture.h"
#include "engine/io/DataFolder.h"
#include "engine/net/NetworkAccess.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Install.h"
#include "engine/ui/UIScreenManager.h"
#include "server/EmbeddedServer.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr double LoopBudgetMs = 4.0;
constexpr int Artworks = 200;
// A quick flick: about 2,400 pixels a second.
constexpr double PixelsPerFrame = 40;

struct Frames {
  std::vector<double> loopMs;
  std::vector<double> wholeMs;
  static double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
  static double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  }
  static double P95(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(double(v.size() - 1) * 0.95)];
  }
  int Over(double limit) const {
    return int(std::count_if(loopMs.begin(), loopMs.end(), [limit](double ms) { return ms > limit; }));
  }
};

class Run {
 public:
  Run() {
    server::ServerConfig config;
    config.dataDir = serverData.path();
    config.seedSource = server::SeedSource::Generated;
    config.seedPicturesPerCategory = 80;
    config.seedImageSize = 256;
    config.seedMedia = server::MediaSeed::None;
    config.passwordCost = server::PasswordCost::Minimal;
    backend = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    if (!backend->Start(&error)) std::fprintf(stderr, "bench-gallery: the server did not start: %s\n", qPrintable(error));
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
  }
  ~Run() {
    scenes.reset();
    QCoreApplication::processEvents();
    loop.Tick();
    engine::DataFolder::SetOverride({});
  }

  void Frame(Frames* into) {
    QElapsedTimer whole;
    whole.start();
    QCoreApplication::processEvents();
    loop.Tick();
    window.update();
    if (into) {
      into->loopMs.push_back(loop.LastFrameMs());
      into->wholeMs.push_back(double(whole.nsecsElapsed()) / 1e6);
    }
    const qint64 left = qint64(FrameSeconds * 1e9) - whole.nsecsElapsed();
    if (left > 0) QThread::usleep(quint64(left / 1000));
  }
  bool Until(const std::function<bool()>& done, Frames* into = nullptr) {
    QElapsedTimer real;
    real.start();
    while (!done()) {
      if (real.elapsed() > 180000) return false;
      Frame(into);
    }
    return true;
  }

  // One blocking call to the backend, outside the app.
  QByteArray Call(engine::WebRequest& request) {
    request.SetCache(engine::WebRequest::Cache::Off);
    request.Send();
    Until([&] { return request.IsDone(); });
    return request.Body();
  }

  // A user of the bench publishes artworks until the gallery holds `Artworks`.
  bool Publish() {
    const QString base = backend->BaseUrl();
    engine::WebRequest registration(engine::WebRequest::Method::Post, QUrl(base + QStringLiteral("/api/accounts/register/")));
    registration.SetJsonBody(R"({"username":"bench_artist","password":"bench-Secret-42","email":"bench@example.org"})");
    Call(registration);
    engine::WebRequest signIn(engine::WebRequest::Method::Post, QUrl(base + QStringLiteral("/api/accounts/auth/")));
    engine::WebForm credentials;
    credentials.AddField(QStringLiteral("username"), QStringLiteral("bench_artist"));
    credentials.AddField(QStringLiteral("password"), QStringLiteral("bench-Secret-42"));
    signIn.SetForm(credentials);
    const QString token = QJsonDocument::fromJson(Call(signIn)).object().value(QStringLiteral("token")).toString();
    engine::WebRequest first(engine::WebRequest::Method::Get, QUrl(base + QStringLiteral("/api/galleries/images/small/?page_size=1")));
    const QJsonObject page = QJsonDocument::fromJson(Call(first)).object();
    const int seeded = page.value(QStringLiteral("count")).toInt();
    const QString scratch = QString::number(
        page.value(QStringLiteral("results")).toArray().at(0).toObject().value(QStringLiteral("scratch")).toObject().value(
            QStringLiteral("id")).toInt());
    if (token.isEmpty() || seeded == 0) return false;
    for (int i = seeded; i < Artworks; ++i) {
      QImage art(256, 256, QImage::Format_RGB32);
      art.fill(QColor::fromHsv((i * 29) % 360, 160, 220));
      engine::WebRequest publish(engine::WebRequest::Method::Post, QUrl(base + QStringLiteral("/api/galleries/image/save/")));
      publish.SetHeader("Authorization", "Token " + token.toUtf8());
      engine::WebForm form;
      form.AddField(QStringLiteral("size"), QStringLiteral("small"));
      form.AddField(QStringLiteral("scratch_id"), scratch);
      form.AddFile(QStringLiteral("file"), engine::Texture(art).EncodePng(), QStringLiteral("art.png"), "image/png");
      publish.SetForm(form);
      Call(publish);
      if (publish.StatusCode() != 200) return false;
    }
    return true;
  }

  bool OpenMenu() {
    bool loaded = false;
    const auto watch = QObject::connect(scenes.get(), &engine::SceneManager::activeSceneChanged, [&loaded] { loaded = true; });
    scenes->LoadScene(QStringLiteral("Main Menu"));
    const bool ok = Until([&] { return loaded && FreeRow() && FreeRow()->HasPage(); });
    QObject::disconnect(watch);
    return ok;
  }
  app::ImageCategoryContainer* FreeRow() const {
    app::MenuController* menu = app::MenuController::Instance();
    if (!menu) return nullptr;
    for (const auto& row : menu->Rows())
      if (row && row->catName == QLatin1String("FREE")) return row;
    return nullptr;
  }
  QQuickItem* Named(const char* name) const { return window.contentItem()->findChild<QQuickItem*>(QLatin1String(name)); }

  // Scrolls `view` to its end at a steady speed; false when it never gets there.
  bool Scroll(QQuickItem* view, Frames& into, const std::function<bool()>& complete) {
    double y = 0;
    return Until(
        [&] {
          const double end = view->property("contentHeight").toDouble() - view->height();
          if (y >= end && complete()) return true;
          y = std::min(y + PixelsPerFrame, std::max(0.0, end));
          view->setProperty("contentY", y);
          return false;
        },
        &into);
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

void Print(const char* what, const Frames& f) {
  std::printf("  %-34s %5zu frames  loop max %6.3f ms  p95 %6.3f ms  mean %6.3f ms  over %.0f ms: %d  whole max %7.3f ms\n", what,
              f.loopMs.size(), Frames::Max(f.loopMs), Frames::P95(f.loopMs), Frames::Mean(f.loopMs), LoopBudgetMs,
              f.Over(LoopBudgetMs), Frames::Max(f.wholeMs));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  Run run;
  if (!run.Publish()) {
    std::fprintf(stderr, "bench-gallery: could not publish the artworks\n");
    return 1;
  }
  if (!run.OpenMenu()) {
    std::fprintf(stderr, "bench-gallery: the main menu did not open\n");
    return 1;
  }
  // The main menu's first row, once its buttons and thumbnails are in.
  app::ImageCategoryContainer* row = run.FreeRow();
  Frames menu;
  if (!run.Until([&] { return row->ImagesLoaded() && row->ImageIndex() >= row->ButtonCount() && !row->Downloading(); }) ||
      !run.Scroll(row->LoopRect(), menu, [] { return true; })) {
    std::fprintf(stderr, "bench-gallery: the menu's row did not fill\n");
    return 1;
  }
  // The gallery tab, paged in as it is scrolled until all 200 artworks are listed.
  QQuickItem* tab = run.Named("mainTab_1");
  QMetaObject::invokeMethod(tab, "clicked");
  QQuickItem* list = run.Named("galleryList");
  Frames gallery;
  if (!list || !run.Until([&] { return list->property("count").toInt() > 0; }) ||
      !run.Scroll(list, gallery, [&] { return list->property("count").toInt() >= Artworks; })) {
    std::fprintf(stderr, "bench-gallery: the gallery did not list its %d artworks\n", Artworks);
    return 1;
  }
  Frames idle;
  for (int i = 0; i < 120; ++i) run.Frame(&idle);
  std::printf("\nScrolling at %.0f px a frame, one run, 540 x 960 window:\n", PixelsPerFrame);
  Print("main menu, row of 72 pictures", menu);
  Print("gallery tab, 200 artworks", gallery);
  Print("gallery tab at rest", idle);
  const double ratio = Frames::Max(menu.loopMs) > 0 ? Frames::Max(gallery.loopMs) / Frames::Max(menu.loopMs) : 0;
  std::printf("  gallery loop max = %.2f x the %.0f ms budget = %.2f x the menu's\n", Frames::Max(gallery.loopMs) / LoopBudgetMs,
              LoopBudgetMs, ratio);
  return 0;
}

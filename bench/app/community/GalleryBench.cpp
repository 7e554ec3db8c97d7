// The gallery tab with 200 published artworks, scrolled from top to bottom as a quick thumb
// would, beside the main menu's first row of 72 pictures scrolled the same way, in one run on
// the real clock against the embedded server. Each frame's loop cost is read from the frame
// loop's own timing, and the whole frame (Qt's events and rendering too) around it.
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/catalogue/ImageCategoryContainer.h"
#include "bench/app/support/BenchApp.h"
#include "engine/gfx/Texture.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"

namespace {

using bench::FrameSamples;
using bench::LoopBudgetMs;

constexpr int Artworks = 200;
// A quick flick: about 2,400 pixels a second.
constexpr double PixelsPerFrame = 40;

class Run {
 public:
  Run() : harness("bench-gallery", Options()) {}

  static bench::BenchApp::Options Options() {
    bench::BenchApp::Options options;
    options.server = bench::BenchApp::SmallServer(80, 256);
    return options;
  }

  void Frame(FrameSamples* into) { harness.Frame(into); }
  bool Until(const std::function<bool()>& done, FrameSamples* into = nullptr) { return harness.Until(done, into, 180000); }

  // One blocking call to the backend, outside the harness.
  QByteArray Call(engine::WebRequest& request) {
    request.SetCache(engine::WebRequest::Cache::Off);
    request.Send();
    Until([&] { return request.IsDone(); });
    return request.Body();
  }

  // A user of the bench publishes artworks until the gallery holds `Artworks`.
  bool Publish() {
    const QString base = harness.backend->BaseUrl();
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
    const auto watch = QObject::connect(harness.scenes.get(), &engine::SceneManager::activeSceneChanged, [&loaded] { loaded = true; });
    harness.scenes->LoadScene(QStringLiteral("Main Menu"));
    const bool ok = Until([&] { return loaded && FreeRow() && FreeRow()->HasPage(); });
    QObject::disconnect(watch);
    return ok;
  }
  app::ImageCategoryContainer* FreeRow() const { return harness.FreeRow(); }
  QQuickItem* Named(const char* name) const { return harness.Named(QLatin1String(name)); }

  // Scrolls `view` to its end at a steady speed; false when it never gets there.
  bool Scroll(QQuickItem* view, FrameSamples& into, const std::function<bool()>& complete) {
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

  bench::BenchApp harness;
};

void Print(const char* what, const FrameSamples& f) {
  std::printf("  %-34s %5zu frames  loop max %6.3f ms  p95 %6.3f ms  mean %6.3f ms  over %.0f ms: %d  whole max %7.3f ms\n", what,
              f.loopMs.size(), FrameSamples::Max(f.loopMs), FrameSamples::Percentile(f.loopMs, 0.95),
              FrameSamples::Mean(f.loopMs), LoopBudgetMs, FrameSamples::Over(f.loopMs, LoopBudgetMs),
              FrameSamples::Max(f.wholeMs));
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
  FrameSamples menu;
  if (!run.Until([&] { return row->ImagesLoaded() && row->ImageIndex() >= row->ButtonCount() && !row->Downloading(); }) ||
      !run.Scroll(row->LoopRect(), menu, [] { return true; })) {
    std::fprintf(stderr, "bench-gallery: the menu's row did not fill\n");
    return 1;
  }
  // The gallery tab, paged in as it is scrolled until all 200 artworks are listed.
  QQuickItem* tab = run.Named("mainTab_1");
  QMetaObject::invokeMethod(tab, "clicked");
  QQuickItem* list = run.Named("galleryList");
  FrameSamples gallery;
  if (!list || !run.Until([&] { return list->property("count").toInt() > 0; }) ||
      !run.Scroll(list, gallery, [&] { return list->property("count").toInt() >= Artworks; })) {
    std::fprintf(stderr, "bench-gallery: the gallery did not list its %d artworks\n", Artworks);
    return 1;
  }
  FrameSamples idle;
  for (int i = 0; i < 120; ++i) run.Frame(&idle);
  std::printf("\nScrolling at %.0f px a frame, one run, 540 x 960 window:\n", PixelsPerFrame);
  Print("main menu, row of 72 pictures", menu);
  Print("gallery tab, 200 artworks", gallery);
  Print("gallery tab at rest", idle);
  const double ratio = FrameSamples::Max(menu.loopMs) > 0 ? FrameSamples::Max(gallery.loopMs) / FrameSamples::Max(menu.loopMs) : 0;
  std::printf("  gallery loop max = %.2f x the %.0f ms budget = %.2f x the menu's\n", FrameSamples::Max(gallery.loopMs) / LoopBudgetMs,
              LoopBudgetMs, ratio);
  return 0;
}

#include "tests/app/sharing/SharingFixture.h"

#include <QTest>
#include <map>

#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/ImageChooseButton.h"
#include "app/catalogue/MenuController.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/core/GameManager.h"
#include "app/sharing/EffectLayer.h"
#include "app/sharing/ScreenToTexSharing.h"
#include "app/sharing/SharingServices.h"
#include "app/sharing/VornGameEndPopUI.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/PictureWriter.h"

namespace app::testing {

namespace {

// A pixel well inside the largest area of the region map other than the lines and the outside.
QPoint InsideLargestRegion(const QImage& map) {
  std::map<QRgb, std::pair<int, QPoint>> seen;
  const int stride = std::max(1, map.width() / 128);
  for (int y = 2 * stride; y < map.height() - 2 * stride; y += stride)
    for (int x = 2 * stride; x < map.width() - 2 * stride; x += stride) {
      const QRgb colour = map.pixel(x, y);
      bool inside = true;
      for (int d = 1; d <= 2 && inside; ++d)
        inside = map.pixel(x - d * stride, y) == colour && map.pixel(x + d * stride, y) == colour &&
                 map.pixel(x, y - d * stride) == colour && map.pixel(x, y + d * stride) == colour;
      if (!inside) continue;
      auto& entry = seen[colour];
      if (entry.first++ == 0) entry.second = QPoint(x, y);
    }
  const QRgb outside = map.pixel(0, 0);
  std::pair<int, QPoint> best{0, QPoint(-1, -1)};
  for (const auto& [colour, entry] : seen)
    if (colour != outside && qGray(colour) > 16 && entry.first > best.first) best = entry;
  return best.second;
}

}  // namespace

void SharingTest::SetUpTestSuite() {
  server::ServerConfig config;
  config.seedSource = server::SeedSource::SampleContent;
  config.seedPicturesPerCategory = 2;
  config.seedImageSize = 512;
  StartServer(config);
}

SharingTest::SharingTest() {
  sheet = std::make_unique<engine::platform::DesktopShareSheet>(engine::platform::PictureWriter(pictures.path()));
  gallery = std::make_unique<engine::platform::DesktopPhotoGallery>(engine::platform::PictureWriter(pictures.path()));
  SharingServices::Use(sheet.get());
  SharingServices::Use(gallery.get());
}

SharingTest::~SharingTest() {
  scenes.reset();
  loop.Step();
  // The rating prompt reads "rated" when it is made: the next test starts from a person who
  // has not rated.
  engine::SettingsStore::Shared().SetInt(QStringLiteral("rated"), 0);
  engine::SettingsStore::Shared().Save();
  SharingServices::Use(static_cast<engine::platform::ShareSheet*>(nullptr));
  SharingServices::Use(static_cast<engine::platform::PhotoGallery*>(nullptr));
}

bool SharingTest::Settled() {
  return FramesUntil([&] {
    auto* busy = Find<QQuickItem>(QStringLiteral("preloader"));
    return !busy || !busy->isVisible();
  });
}

void SharingTest::Answer(bool ok) {
  ASSERT_TRUE(PopupShown());
  ok ? Ui()->OkButtonPressed() : Ui()->CancelButtonPressed();
  Advance(0.5);
  Frames(2);
}

QQuickItem* SharingTest::SceneItem(const QString& name) const {
  return scenes->ActiveSceneRoot() ? scenes->ActiveSceneRoot()->findChild<QQuickItem*>(name) : nullptr;
}

DrawingCanvas* SharingTest::Canvas() const {
  return scenes->ActiveSceneRoot() ? scenes->ActiveSceneRoot()->findChild<DrawingCanvas*>() : nullptr;
}

EffectLayer* SharingTest::Colours() const { return qobject_cast<EffectLayer*>(SceneItem(QStringLiteral("artworkColours"))); }

VornGameEndPopUI* SharingTest::EndPopup() const {
  return scenes->ActiveSceneRoot() ? scenes->ActiveSceneRoot()->findChild<VornGameEndPopUI*>() : nullptr;
}

ScreenToTexSharing* SharingTest::Capture() const { return ScreenToTexSharing::instance(); }

QImage SharingTest::Captured() const { return Capture() ? Capture()->TmpTex().Image() : QImage(); }

namespace {
// Seconds of wall time to wait for a scene that loads pictures.
constexpr double SlowWait = 120;
}  // namespace

void SharingTest::OpenAndColour() {
  MenuController* menu = MenuController::Instance();
  ASSERT_TRUE(menu);
  ImageCategoryContainer* free = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& row : menu->Rows())
      if (row && row->catName == QLatin1String("FREE")) free = row;
    return free && free->ImagesLoaded() && free->ButtonCount() > 0 && free->ImageIndex() == free->ButtonCount();
  }));
  // The row's thumbnails come in while its buttons are still being made: a button made in the
  // last frame has its place in the grid only once the grid has laid it out.
  Frames(2);
  // Consecutive tests open the free pictures in turn: the response cache moves to each test's
  // own folder, and Qt's disk cache may still answer for the last address it read in the old
  // one (a revalidation whose stored body is gone).
  static int opened = 0;
  ImageChooseButton* button = free->ShowingButtons()[opened++ % free->ButtonCount()];
  pictureId = button->PictureId();
  Tap(qobject_cast<QQuickItem*>(button->parent()));
  const auto drawing = [&] {
    return scenes->ActiveSceneName() == QLatin1String("Drawing") && SceneItem(QStringLiteral("canvasItem"));
  };
  // Opening downloads the picture and makes its page: under the sanitizers on a busy machine
  // that can take longer than the usual wait.
  ASSERT_TRUE(FramesUntil([&] { return drawing() || PopupShown(); }, SlowWait));
  // A picture coloured before asks whether to continue: this road starts afresh.
  if (!drawing()) Answer(false);
  ASSERT_TRUE(FramesUntil(drawing, SlowWait));
  ASSERT_TRUE(Settled());

  QQuickItem* page = SceneItem(QStringLiteral("canvasItem"));
  const QImage regions = GameManager::Instance()->choosenPage.RegionTexture.Image();
  const QPoint pixel = InsideLargestRegion(regions);
  ASSERT_GE(pixel.x(), 0);
  colouredAt = QPointF((pixel.x() + 0.5) / regions.width(), (pixel.y() + 0.5) / regions.height());
  QTest::mouseClick(&window, Qt::LeftButton, {},
                    page->mapToScene(QPointF(colouredAt.x() * page->width(), colouredAt.y() * page->height())).toPoint());
  Frames(3);
  const QImage layer = Canvas()->ColorLayer();
  painted = layer.pixelColor(int(colouredAt.x() * layer.width()), int(colouredAt.y() * layer.height()));
  ASSERT_EQ(painted.alpha(), 255) << "the tap coloured the area";
}

void SharingTest::Finish() {
  Tap(QStringLiteral("doneButton"));
  ASSERT_TRUE(FramesUntil([&] {
    return scenes->ActiveSceneName() == QLatin1String("Sharing") && EndPanelUp() && Capture() &&
           !Capture()->IsCapturing();
  }, SlowWait));
  ASSERT_TRUE(Settled());
  advertShown = false;
  if (auto* advert = Find<QQuickItem>(QStringLiteral("adInterstitial")); advert && advert->isVisible()) {
    advertShown = true;
    Tap(QStringLiteral("adClose"));
  }
}

void SharingTest::FinishEditing() {
  Tap(QStringLiteral("finishEditingButton"));
  // The card animates in again before the new capture starts.
  ASSERT_TRUE(FramesUntil([&] { return Capture()->IsCapturing(); }));
  ASSERT_TRUE(FramesUntil([&] { return !Capture()->IsCapturing() && EndPanelUp(); }));
  ASSERT_TRUE(Settled());
}

QColor SharingTest::AtColouredArea(const QImage& picture) const {
  return picture.pixelColor(int(colouredAt.x() * picture.width()), int(colouredAt.y() * picture.height()));
}

int SharingTest::DarkPixels(const QImage& picture) {
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 80;
  return dark;
}

}  // namespace app::testing

// A person's way through the app's real scenes, with real taps in the window: browse the
// categories, open a picture, colour it, go Home and find the colouring as the picture's
// thumbnail, then open it again and continue it. Screenshots of the menu and of the question are
// left in $PLUMVALE_SCREENSHOT_DIR (else the temporary folder).
#include <QQuickItem>
#include <QTest>
#include <map>

#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/CatalogueUi.h"
#include "app/catalogue/CategoryToggler.h"
#include "app/catalogue/ImageChooseButton.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/core/GameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/io/AtomicFile.h"
#include "tests/app/catalogue/MenuFixture.h"

namespace app::testing {
namespace {

// The sample catalogue's real line art, a few pictures per category, large enough to colour.
class MenuJourneyTest : public MenuTest {
 protected:
  static void SetUpTestSuite() {
    server::ServerConfig config;
    config.seedSource = server::SeedSource::SampleContent;
    config.seedPicturesPerCategory = 4;
    config.seedImageSize = 512;
    StartServer(config);
  }

  // Until the busy indicator (which takes taps while it is up) has gone.
  bool Settled() {
    return FramesUntil([&] {
      auto* busy = qobject_cast<QQuickItem*>(Find(QStringLiteral("preloader")));
      return !busy || !busy->isVisible();
    });
  }

  QQuickItem* SceneItem(const QString& name) const {
    return scenes->ActiveSceneRoot() ? scenes->ActiveSceneRoot()->findChild<QQuickItem*>(name) : nullptr;
  }

  // A pixel inside the largest area of the region map other than the lines and the outside.
  static QPoint InsideLargestRegion(const QImage& map) {
    std::map<QRgb, std::pair<int, QPoint>> seen;
    const int stride = std::max(1, map.width() / 128);
    for (int y = stride; y < map.height() - stride; y += stride)
      for (int x = stride; x < map.width() - stride; x += stride) {
        const QRgb colour = map.pixel(x, y);
        // Only points well inside an area: the colour all around is the same.
        if (map.pixel(x - stride, y) != colour || map.pixel(x + stride, y) != colour ||
            map.pixel(x, y - stride) != colour || map.pixel(x, y + stride) != colour)
          continue;
        auto& entry = seen[colour];
        if (entry.first++ == 0) entry.second = QPoint(x, y);
      }
    const QRgb outside = map.pixel(0, 0);
    std::pair<int, QPoint> best{0, QPoint(-1, -1)};
    for (const auto& [colour, entry] : seen)
      if (colour != outside && qGray(colour) > 16 && entry.first > best.first) best = entry;
    return best.second;
  }
};

TEST_F(MenuJourneyTest, ColouredPictureBecomesItsThumbnailAndContinues) {
  OpenMenu();
  ImageCategoryContainer* free = Row(QStringLiteral("FREE"));
  ImageCategoryContainer* animals = Row(QStringLiteral("Animals"));
  ASSERT_TRUE(free && animals);
  ASSERT_TRUE(FramesUntil([&] { return free->ButtonCount() == 4 && free->ImageIndex() == 4; }));

  // Browse: another category, then back to the free pictures.
  Tap(animals->Toggler()->Tab());
  ASSERT_TRUE(FramesUntil([&] { return animals->ImageIndex() == 4 && !animals->Downloading(); }));
  EXPECT_TRUE(animals->UiElement()->IsShown());
  EXPECT_FALSE(free->Toggler()->IsChecked());
  Tap(free->Toggler()->Tab());
  Frames(20);
  EXPECT_TRUE(free->UiElement()->IsShown());
  EXPECT_FALSE(animals->UiElement()->IsShown());

  // Open the second picture and colour its largest area.
  ImageChooseButton* button = free->ShowingButtons()[1];
  const int pictureId = button->PictureId();
  Tap(qobject_cast<QQuickItem*>(button->parent()));
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Drawing") && SceneItem("canvasItem"); }));
  ASSERT_TRUE(Settled());
  auto* canvas = scenes->ActiveSceneRoot()->findChild<DrawingCanvas*>();
  QQuickItem* page = SceneItem(QStringLiteral("canvasItem"));
  ASSERT_TRUE(canvas && page);
  const QImage regions = GameManager::Instance()->choosenPage.RegionTexture.Image();
  const QPoint pixel = InsideLargestRegion(regions);
  ASSERT_GE(pixel.x(), 0);
  const QSize layerSize = canvas->ColorLayer().size();
  const QPointF at = page->mapToScene(QPointF((pixel.x() + 0.5) * page->width() / regions.width(),
                                              (pixel.y() + 0.5) * page->height() / regions.height()));
  QTest::mouseClick(&window, Qt::LeftButton, {}, at.toPoint());
  Frames(3);
  const QPoint layerPixel(pixel.x() * layerSize.width() / regions.width(), pixel.y() * layerSize.height() / regions.height());
  const QColor painted = canvas->ColorLayer().pixelColor(layerPixel);
  ASSERT_GT(painted.alpha(), 0) << "the tap coloured the area";

  // Home: the menu shows the colouring in place of the catalogue thumbnail.
  ResetRequests();
  Tap(SceneItem(QStringLiteral("homeButton")));
  ASSERT_TRUE(FramesUntil([&] {
    ImageCategoryContainer* row = Menu() ? Row(QStringLiteral("FREE")) : nullptr;
    return row && row->ImageIndex() == 4 && !row->Downloading();
  }));
  free = Row(QStringLiteral("FREE"));
  button = free->ShowingButtons()[1];
  ASSERT_EQ(button->PictureId(), pictureId);
  ASSERT_TRUE(button->previousImage);
  const auto icon = engine::AtomicFile::Read(button->previousImage->GetIconImagePath());
  ASSERT_TRUE(icon);
  ASSERT_TRUE(button->HasThumbnail());
  EXPECT_EQ(button->texture2DIcon.Image().convertToFormat(QImage::Format_RGBA8888),
            QImage::fromData(*icon).convertToFormat(QImage::Format_RGBA8888));
  EXPECT_FALSE(free->ShowingButtons()[0]->previousImage);
  // Every thumbnail of this second visit came from the saved artwork or the cache.
  EXPECT_EQ(Requests(QStringLiteral("preview")), 0);
  Screenshot(QStringLiteral("menu-coloured-thumbnail.png"));

  // Open it again: asked first, and "Continue" starts from the colouring.
  Tap(qobject_cast<QQuickItem*>(button->parent()));
  // The popup lives in the layer that outlasts scenes.
  ASSERT_TRUE(FramesUntil([] { return VornUIUtilites::Instance()->HasPendingCallback(); }));
  auto* ok = qobject_cast<QQuickItem*>(Find(QStringLiteral("popupOk")));
  EXPECT_EQ(TextOf(QStringLiteral("popupContent")), QStringLiteral("Would you like to continue or restart the drawing"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Continue"));
  EXPECT_EQ(TextOf(QStringLiteral("popupCancel")), QStringLiteral("Restart"));
  Screenshot(QStringLiteral("menu-continue-popup.png"));
  // The popup's layer was made by the first scene and kept when that scene went; the bindings of
  // its QML (the button's click handler among them) went with the scene, so the answer is given
  // as the handler would give it.
  VornUIUtilites::Instance()->OkButtonPressed();
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Drawing") && SceneItem("canvasItem"); }));
  ASSERT_TRUE(Settled());
  const ColoringPageConfig& reopened = GameManager::Instance()->choosenPage;
  ASSERT_TRUE(CatalogueUi::SelectedSavedImage());
  EXPECT_EQ(reopened.UniqueId, CatalogueUi::SelectedSavedImage()->imageInternalId);
  ASSERT_TRUE(reopened.HasStartImage());
  canvas = scenes->ActiveSceneRoot()->findChild<DrawingCanvas*>();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->ColorLayer().pixelColor(layerPixel), painted) << "the page starts from the colouring";
  Screenshot(QStringLiteral("drawing-continued.png"));

  // Coloured anew, then the app is closed: the new colour is kept too.
  canvas->GetLineConfig()->SetCurrentColor(painted == QColor(20, 120, 200) ? QColor(200, 40, 60) : QColor(20, 120, 200));
  QTest::mouseClick(&window, Qt::LeftButton, {}, at.toPoint());
  Frames(3);
  const QColor repainted = canvas->ColorLayer().pixelColor(layerPixel);
  ASSERT_NE(repainted, painted);
  QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit");
  VornImagesManager::Instance()->WaitForWrites();
  const SavedImage* saved = VornImagesManager::Instance()->GetExistingMainImageForLibrary(QString::number(pictureId));
  ASSERT_TRUE(saved);
  EXPECT_EQ(QImage(saved->GetMainImagePath(), "PNG").pixelColor(layerPixel), repainted);
}

}  // namespace
}  // namespace app::testing

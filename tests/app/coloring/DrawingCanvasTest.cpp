#include "CanvasFixtures.h"

#include "app/artworks/VornImagesManager.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/coloring/TapToColorManager.h"
#include "app/core/GameManager.h"
#include "app/core/VornMutex.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/DataFolder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace app;
using namespace app::testing;

namespace {

// A 2048 × 2048 page: two squares of colour a (apart from each other), one of colour b, on a
// background; the line art is a black frame.
class DrawingCanvasTest : public ::testing::Test {
 protected:
  DrawingCanvasTest() {
    QImage map = CanvasPixels::NewLayer(2048, 2048, MapColor('.'));
    auto square = [&](int x0, int y0, int size, char c) {
      for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) CanvasPixels::Row(map, y)[x] = MapColor(c);
    };
    square(100, 100, 200, 'a');
    square(1700, 1700, 200, 'a');
    square(0, 900, 300, 'b');  // touches the left edge
    page.name = QStringLiteral("57");
    page.UniqueId = QStringLiteral("Plumvale_57");
    page.scratchID = QStringLiteral("57");
    page.RegionTexture = engine::Texture(map, engine::FilterMode::Point);
    QImage lines(2048, 2048, QImage::Format_RGBA8888);
    lines.fill(Qt::transparent);
    page.OutlineTexture = engine::Texture(lines, engine::FilterMode::Point);

    memory = std::make_unique<TapToColorManager>();
    memory->Wake();
    canvas = std::make_unique<DrawingCanvas>();
    canvas->Wake();
    canvas->SetActivePage(page);
    canvas->SetCurrentBrush(LineConfig::ColoringFill);
    canvas->GetLineConfig()->SetCurrentColor(Qt::red);
  }

  // Canvas space of a layer pixel (rows from the top).
  static QPointF At(int x, int row) { return {x - 1024 + 0.5, 1024 - row - 0.5}; }
  uint32_t Pixel(int x, int row) const { return CanvasPixels::Row(canvas->ColorLayer(), row)[x]; }
  void Tap(int x, int row) {
    canvas->PointerDown(At(x, row));
    canvas->PointerUp(At(x, row));
  }

  engine::FrameLoop loop;
  ColoringPageConfig page;
  std::unique_ptr<TapToColorManager> memory;
  std::unique_ptr<DrawingCanvas> canvas;
};

TEST_F(DrawingCanvasTest, TapFillsEveryAreaOfTheColourAndTheMemoryDecidesWhite) {
  Tap(150, 150);
  EXPECT_EQ(Pixel(150, 150), Red);
  EXPECT_EQ(Pixel(1800, 1800), Red);  // the distant square of the same colour
  EXPECT_EQ(Pixel(500, 500), CanvasPixels::Clear);
  Tap(1800, 1800);  // same region colour, same paint: white
  EXPECT_EQ(Pixel(150, 150), CanvasPixels::White);
  Tap(150, 150);
  EXPECT_EQ(Pixel(150, 150), Red);

  canvas->PointerDown({5000, 0});  // off the canvas: nothing
  canvas->PointerUp({5000, 0});
  EXPECT_EQ(canvas->History().Count(), 3);
  canvas->Undo();
  EXPECT_EQ(Pixel(1800, 1800), CanvasPixels::White);
  canvas->Redo();
  EXPECT_EQ(Pixel(1800, 1800), Red);
}

TEST_F(DrawingCanvasTest, PaperWhiteInTheRegionMapIsNoAreaAndStaysUnpainted) {
  // The padding above a picture that is not square: white in the region map, next to an area touching it.
  QImage map = CanvasPixels::NewLayer(2048, 2048, MapColor('.'));
  for (int y = 0; y < 256; ++y) std::fill_n(CanvasPixels::Row(map, y), 2048, CanvasPixels::White);
  page.RegionTexture = engine::Texture(map, engine::FilterMode::Point);
  canvas->SetActivePage(page);
  Tap(1000, 300);
  EXPECT_EQ(Pixel(1000, 300), Red);
  EXPECT_EQ(Pixel(1000, 255), CanvasPixels::Clear);
  Tap(1000, 100);
  canvas->SetCurrentBrush(LineConfig::SwipeFillGradient);
  canvas->PointerDown(At(1000, 100));
  canvas->PointerUp(At(1500, 50));
  EXPECT_EQ(Pixel(1000, 100), CanvasPixels::Clear);
  EXPECT_EQ(Pixel(1500, 50), CanvasPixels::Clear);
  EXPECT_EQ(canvas->History().Count(), 1);
}

TEST_F(DrawingCanvasTest, GradientTapsDuringTheGuardAreDroppedAndTheLeftEdgeIsFilled) {
  VornMutex guard;
  guard.Wake();
  canvas->setProperty("gradientGuard", QVariant::fromValue(&guard));
  canvas->SetCurrentBrush(LineConfig::GradientFill);
  canvas->GetLineConfig()->SetCurrentGradient(ColorGradient::Even({Qt::black, Qt::white}));
  Tap(10, 1000);
  EXPECT_EQ(Pixel(0, 1000), CanvasPixels::Pack(0, 0, 0, 255));  // the extent starts at column 0
  EXPECT_GT(CanvasPixels::Red(Pixel(290, 1000)), 200);
  Tap(150, 150);  // inside the cool-down: no mark
  EXPECT_EQ(Pixel(150, 150), CanvasPixels::Clear);
  EXPECT_EQ(canvas->History().Count(), 1);
  loop.Advance(0.3);
  Tap(150, 150);
  EXPECT_NE(Pixel(150, 150), CanvasPixels::Clear);
}

TEST_F(DrawingCanvasTest, SwipeFillsEachCrossedRegionOnceAndIsOneStep) {
  canvas->SetCurrentBrush(LineConfig::SwipeFillSolidColor);
  canvas->PointerDown(At(150, 1000));
  canvas->PointerMove(At(150, 150));  // background to a
  canvas->PointerMove(At(150, 1000));  // back over the background: no flip to white
  canvas->PointerUp(At(50, 1000));     // into b
  EXPECT_EQ(Pixel(150, 150), Red);
  EXPECT_EQ(Pixel(1000, 1000), Red);
  EXPECT_EQ(Pixel(10, 1000), Red);
  EXPECT_EQ(canvas->History().Count(), 1);
  canvas->Undo();
  EXPECT_EQ(Pixel(150, 150), CanvasPixels::Clear);
  EXPECT_EQ(Pixel(10, 1000), CanvasPixels::Clear);
}

TEST_F(DrawingCanvasTest, EraserClearsUnderTheStrokeAndClearCanvasReturnsToTheStartImage) {
  Tap(1000, 1000);
  canvas->SetCurrentBrush(LineConfig::EraserTool);
  canvas->GetLineConfig()->SetEraserSize(0);
  canvas->PointerDown(At(1000, 1000));
  canvas->PointerUp(At(1100, 1000));
  EXPECT_EQ(Pixel(1050, 1000), CanvasPixels::Clear);
  EXPECT_EQ(Pixel(1050, 1050), Red);
  canvas->Undo();
  EXPECT_EQ(Pixel(1050, 1000), Red);

  // A continued artwork restarts from its saved colours, or from white with the flag.
  QImage saved = CanvasPixels::NewLayer(2048, 2048, Blue);
  page.StartImageTexture = engine::Texture(saved, engine::FilterMode::Point);
  canvas->SetActivePage(page);
  Tap(1000, 1000);
  canvas->ClearCanvas(DrawingCanvas::StartImage::Keep);
  EXPECT_EQ(Pixel(1000, 1000), Blue);
  EXPECT_FALSE(canvas->CanUndo());
  canvas->ClearCanvas(DrawingCanvas::StartImage::ReplaceWithWhite);
  EXPECT_EQ(Pixel(1000, 1000), CanvasPixels::Clear);
}

TEST_F(DrawingCanvasTest, SaveArtworkStoresThePageAndKeepsItsIdForTheNextSave) {
  QTemporaryDir folder;
  engine::DataFolder::SetOverride(folder.path());
  VornImagesManager::SetProductName(QStringLiteral("Plumvale"));
  auto store = std::make_unique<VornImagesManager>();
  store->Wake();
  Tap(150, 150);
  canvas->StartSaveArtwork();
  loop.Step();
  EXPECT_EQ(canvas->Page().UniqueId, QStringLiteral("Plumvale_57_0"));
  canvas->StartSaveArtwork();
  loop.Advance(0.5);
  EXPECT_EQ(canvas->Page().UniqueId, QStringLiteral("Plumvale_57_0"));
  store->WaitForWrites();
  ASSERT_EQ(store->Images().savedImagesList.size(), 1u);
  const QImage saved(store->Images().savedImagesList[0].GetMainImagePath(), "PNG");
  ASSERT_EQ(saved.size(), QSize(2048, 2048));
  EXPECT_EQ(saved.pixelColor(150, 150), QColor(Qt::red));
  EXPECT_FALSE(QImage(store->Images().savedImagesList[0].GetIconImagePath(), "PNG").isNull());
  store.reset();
  engine::DataFolder::SetOverride(QString());
}

// A save copies the layer off the GUI thread while painting goes on: whatever comes right after
// the save (a fill, an undo, a reset) changes the canvas and never the saved colouring.
TEST_F(DrawingCanvasTest, PaintingRightAfterASaveLeavesTheSavedColouringAsItWas) {
  QTemporaryDir folder;
  engine::DataFolder::SetOverride(folder.path());
  VornImagesManager::SetProductName(QStringLiteral("Plumvale"));
  auto store = std::make_unique<VornImagesManager>();
  store->Wake();
  const std::function<void()> after[] = {
      [&] { Tap(1750, 1750); },
      [&] { canvas->Undo(); },
      [&] { canvas->ClearCanvas(DrawingCanvas::StartImage::Keep); },
  };
  for (size_t i = 0; i < std::size(after); ++i) {
    SCOPED_TRACE(i);
    canvas->ClearCanvas(DrawingCanvas::StartImage::Keep);
    canvas->GetLineConfig()->SetCurrentColor(i % 2 ? Qt::blue : Qt::green);
    Tap(150, 150);  // both 'a' squares
    const QImage atSave = canvas->ColorLayer().copy();
    canvas->SaveIfChanged();
    after[i]();
    EXPECT_NE(canvas->ColorLayer(), atSave);
    store->WaitForWrites();
    const SavedImage& saved = store->Images().savedImagesList.back();
    EXPECT_EQ(QImage(saved.GetMainImagePath(), "PNG").convertToFormat(QImage::Format_RGBA8888), atSave);
    const QImage icon(saved.GetIconImagePath(), "PNG");
    ASSERT_FALSE(icon.isNull());
    const int inSquare = 150 * icon.width() / 2048;
    EXPECT_EQ(icon.pixelColor(inSquare, inSquare), QColor(i % 2 ? Qt::blue : Qt::green));
  }
  store.reset();
  engine::DataFolder::SetOverride(QString());
}

// Quitting, or being put away on a phone, saves what changed since the last save, and only that.
TEST_F(DrawingCanvasTest, QuittingOrGoingAwaySavesUnsavedColouringOnly) {
  struct Case {
    const char* name;
    bool tap;
    std::function<void()> leave;
    size_t records;
    QColor colour;  // each case its own, as tapping an area twice in one colour clears it
  };
  auto quit = [] { QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"); };
  auto hide = [] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), "applicationStateChanged",
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationHidden));
  };
  auto blur = [] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), "applicationStateChanged",
                              Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
  };
  const Case cases[] = {
      {"coloured, then quit", true, quit, 1, Qt::red},
      {"coloured, then hidden", true, hide, 1, Qt::blue},
      {"coloured, then only out of focus", true, blur, 0, Qt::green},
      {"untouched, then quit", false, quit, 0, Qt::yellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    engine::DataFolder::SetOverride(folder.path());
    VornImagesManager::SetProductName(QStringLiteral("Plumvale"));
    auto store = std::make_unique<VornImagesManager>();
    store->Wake();
    canvas->SetActivePage(page);
    canvas->GetLineConfig()->SetCurrentColor(c.colour);
    if (c.tap) Tap(150, 150);
    c.leave();
    store->WaitForWrites();
    ASSERT_EQ(store->Images().savedImagesList.size(), c.records);
    if (c.records) {
      const QImage saved(store->Images().savedImagesList[0].GetMainImagePath(), "PNG");
      EXPECT_EQ(saved.pixelColor(150, 150), c.colour);
      // Saved once: a second quit finds nothing new and keeps the id.
      const QString id = canvas->Page().UniqueId;
      quit();
      store->WaitForWrites();
      EXPECT_EQ(store->Images().savedImagesList.size(), 1u);
      EXPECT_EQ(canvas->Page().UniqueId, id);
    }
    store.reset();
    engine::DataFolder::SetOverride(QString());
  }
}

TEST_F(DrawingCanvasTest, ANewCanvasTakesTheChosenPageAndAResetReachesIt) {
  GameManager game;
  game.Wake();
  page.UniqueId = QStringLiteral("Plumvale_57_4");
  page.StartImageTexture = engine::Texture(CanvasPixels::NewLayer(2048, 2048, Blue), engine::FilterMode::Point);
  game.choosenPage = page;
  DrawingCanvas fresh;
  fresh.Wake();
  EXPECT_EQ(fresh.Page().UniqueId, QStringLiteral("Plumvale_57_4"));
  EXPECT_EQ(CanvasPixels::Row(fresh.ColorLayer(), 5)[5], Blue);  // a continued artwork shows its colours
  fresh.ClearCanvas(DrawingCanvas::StartImage::ReplaceWithWhite);
  EXPECT_EQ(CanvasPixels::Row(fresh.ColorLayer(), 5)[5], CanvasPixels::Clear);
  EXPECT_EQ(game.choosenPage.StartImageTexture.GetPixel32(5, 5), (engine::Color32{255, 255, 255, 0}));
}

// A fresh page's transparent white start is kept as that colour, not as 16 MB of it, by the
// canvas and by the chosen page; clearing still returns to it.
TEST_F(DrawingCanvasTest, AFreshPageKeepsItsWhiteStartAsAColour) {
  GameManager game;
  game.Wake();
  page.StartImageTexture = GameManager::GetNewWhiteTexture(2048, 2048);
  game.choosenPage = page;
  DrawingCanvas fresh;
  fresh.Wake();
  EXPECT_TRUE(game.choosenPage.StartImageTexture.IsNull());
  EXPECT_FALSE(fresh.Page().HasStartImage());
  fresh.SetCurrentBrush(LineConfig::ColoringFill);
  fresh.PointerDown(At(150, 150));
  fresh.PointerUp(At(150, 150));
  ASSERT_NE(CanvasPixels::Row(fresh.ColorLayer(), 150)[150], CanvasPixels::Clear);
  fresh.ClearCanvas(DrawingCanvas::StartImage::Keep);
  EXPECT_EQ(CanvasPixels::Row(fresh.ColorLayer(), 150)[150], CanvasPixels::Clear);
  EXPECT_EQ(fresh.ColorLayer().size(), QSize(2048, 2048));
}

TEST_F(DrawingCanvasTest, LoupeShowsTheAreaUnderTheFingerEnlarged) {
  Tap(150, 150);
  canvas->SetCurrentBrush(QStringLiteral("Magnifier"));
  canvas->PointerDown(At(100, 150));
  ASSERT_TRUE(canvas->MagnifierPoint());
  const QImage loupe = canvas->Loupe(*canvas->MagnifierPoint(), 120, 3);
  ASSERT_EQ(loupe.size(), QSize(120, 120));
  EXPECT_EQ(loupe.pixelColor(100, 60), QColor(Qt::red));    // right of the finger: inside a
  EXPECT_EQ(loupe.pixelColor(10, 60), QColor(Qt::white));   // left of it: the background
  canvas->PointerUp(At(100, 150));
  EXPECT_FALSE(canvas->MagnifierPoint());
  EXPECT_EQ(canvas->History().Count(), 1);  // the magnifier paints nothing
}

// The second identical fill empties a region only while the page shows the first: after an undo,
// a reset, an eraser, or on a page opened afresh (another picture with the same region colours
// among them) the first fill paints.
TEST_F(DrawingCanvasTest, TheSameFillAgainIsWhiteOnlyWhileTheRegionShowsIt) {
  const uint32_t red = CanvasPixels::FromColor(Qt::red);
  const struct {
    const char* name;
    std::function<void()> between;
    bool white;
  } cases[] = {
      {"nothing between", [] {}, true},
      {"undone", [&] { canvas->Undo(); }, false},
      {"reset", [&] { canvas->ClearCanvas(DrawingCanvas::StartImage::ReplaceWithWhite); }, false},
      {"erased where it was filled",
       [&] {
         canvas->SetCurrentBrush(LineConfig::EraserTool);
         canvas->PointerDown(At(150, 150));
         canvas->PointerUp(At(150, 150));
         canvas->SetCurrentBrush(LineConfig::ColoringFill);
       },
       false},
      {"reopened with its colours",
       [&] {
         ColoringPageConfig reopened = page;
         reopened.StartImageTexture = canvas->ColorLayerTexture();
         canvas->SetActivePage(reopened);
       },
       false},
      {"another picture with the same region colours",
       [&] {
         ColoringPageConfig other = page;
         other.name = other.scratchID = QStringLiteral("58");
         other.UniqueId = QStringLiteral("Plumvale_58");
         canvas->SetActivePage(other);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas->SetActivePage(page);
    canvas->SetCurrentBrush(LineConfig::ColoringFill);
    Tap(150, 150);
    ASSERT_EQ(Pixel(150, 150), red);
    c.between();
    Tap(150, 150);
    EXPECT_EQ(Pixel(150, 150), c.white ? CanvasPixels::White : red);
    if (!c.white) {
      Tap(150, 150);
      EXPECT_EQ(Pixel(150, 150), CanvasPixels::White) << "and the next identical fill empties it";
    }
  }
}

}  // namespace

// The "Drawing" scene in a real window: a generated page coloured through the screen's own
// palettes and tools, Home and the back key saving before the menu loads, Done keeping the
// finished layers, and Reset asking first.
#include "DrawingSceneFixture.h"

using namespace app;
using app::testing::TestPage;
using DrawingSceneTest = app::testing::DrawingSceneFixture;

TEST_F(DrawingSceneTest, APageIsColouredWithSolidGradientAndPatternPalettes) {
  ASSERT_TRUE(Canvas());
  EXPECT_EQ(Canvas()->ColorLayer().size(), QSize(2048, 2048));
  ASSERT_TRUE(Colors() && Colors()->currentColourVar);
  EXPECT_EQ(Colors()->currentColourVar->type, ColorVariation::SOLID);
  EXPECT_TRUE(Find<QQuickItem>("fillTool")->findChild<QQuickItem*>("Selection")->isVisible());

  const auto regions = RegionCentres(6);
  ASSERT_EQ(regions.size(), 6u);
  std::set<uint32_t> colours;

  // Solid colours: the first swatch, then the fourth.
  TapPage(regions[0]);
  colours.insert(LayerAt(regions[0]));
  Colors()->VisibleToggles()[3]->SwitchOn();
  TapPage(regions[1]);
  colours.insert(LayerAt(regions[1]));

  // A gradient palette: the screen asks to switch to the gradient fill; Yes.
  ChoosePalette(ColorVariation::GRADIENT, 1);
  Answer(true);
  EXPECT_EQ(Line()->CurrentBrush(), LineConfig::GradientFill);
  TapPage(regions[2]);
  Frames(12);  // past the gradient fill's cool-down
  colours.insert(LayerAt(regions[2]));

  // A pattern palette, then back to solid colours with the swipe tool.
  ChoosePalette(ColorVariation::TEXTURE, 2);
  Answer(true);
  EXPECT_EQ(Line()->CurrentBrush(), LineConfig::TextureFill);
  Colors()->VisibleToggles()[4]->SwitchOn();
  TapPage(regions[3]);
  colours.insert(LayerAt(regions[3]));

  ChoosePalette(ColorVariation::SOLID, 2);
  Colors()->VisibleToggles()[6]->SwitchOn();
  TapPage(regions[4]);
  colours.insert(LayerAt(regions[4]));
  Tap("swipeTool");
  EXPECT_EQ(Line()->CurrentBrush(), LineConfig::SwipeFillSolidColor);

  for (const QPoint& p : {regions[0], regions[1], regions[2], regions[3], regions[4]})
    EXPECT_NE(CanvasPixels::Alpha(LayerAt(p)), 0) << "region at " << p.x() << "," << p.y() << " was coloured";
  EXPECT_GE(colours.size(), 5u);
  EXPECT_TRUE(Canvas()->CanUndo());

  Screenshot(QStringLiteral("drawing-scene.png"));
}

TEST_F(DrawingSceneTest, HomeAndTheBackKeySaveBeforeTheMenuLoads) {
  const auto regions = RegionCentres(1);
  TapPage(regions[0]);
  Tap("homeButton");
  Frames(30);
  ASSERT_EQ(loadedScenes.value(1), QStringLiteral("Main Menu"));
  EXPECT_EQ(savedWhenLoaded.value(1), 1) << "the artwork is in the store before the menu loads";

  // Back to the page, then the back key.
  scenes->LoadScene(QStringLiteral("Drawing"));
  Frames(3);
  TapPage(RegionCentres(2)[1]);
  PressBackKey();
  Frames(30);
  ASSERT_EQ(loadedScenes.value(3), QStringLiteral("Main Menu"));
  // The same page again: the store updates its artwork instead of adding one.
  EXPECT_EQ(savedWhenLoaded.value(3), 1);
  VornImagesManager::Instance()->WaitForWrites();
  EXPECT_TRUE(QFileInfo::exists(VornImagesManager::SaveDirectory()));
}

TEST_F(DrawingSceneTest, DoneKeepsTheFinishedLayersAndAsksForAnAdvert) {
  TapPage(RegionCentres(1)[0]);
  ads.calls.clear();
  Tap("doneButton");
  Frames(30);
  ASSERT_EQ(loadedScenes.value(1), QStringLiteral("Sharing"));
  EXPECT_EQ(savedWhenLoaded.value(1), 1);
  EXPECT_EQ(QSize(game->GetColourTexture().Width(), game->GetColourTexture().Height()), QSize(2048, 2048));
  EXPECT_EQ(game->GetOutlineTexture().Width(), TestPage().OutlineTexture.Width());
  // Continue in the finish popup reopens the page as coloured.
  EXPECT_EQ(game->choosenPage.StartImageTexture.Image(), game->GetColourTexture().Image());
  // No advert had loaded: the ask only starts a preload.
  EXPECT_TRUE(ads.calls.filter(QStringLiteral("Interstitial")).filter(QStringLiteral("Load")).size() >= 1);

  // The sharing scene shows the finished colours under their lines on a square panel.
  const QPoint region = RegionCentres(1)[0];
  auto* shown = Find<engine::ui::ImageItem>("artworkColours");
  ASSERT_TRUE(shown);
  const QImage picture = shown->GetTexture().Image();
  ASSERT_FALSE(picture.isNull());
  const QRgb painted = game->GetColourTexture().Image().pixel(region);
  ASSERT_NE(painted, QColor(Qt::white).rgb());
  int paintedPixels = 0, linePixels = 0;
  for (int y = 0; y < picture.height(); y += 4)
    for (int x = 0; x < picture.width(); x += 4) {
      paintedPixels += picture.pixel(x, y) == painted;
      linePixels += qGray(picture.pixel(x, y)) < 40;
    }
  EXPECT_GT(paintedPixels, 100) << "the colours show";
  EXPECT_GT(linePixels, 100) << "the lines show over them";
  auto* panel = Find<QQuickItem>("artworkPanel");
  EXPECT_GT(panel->width(), 100);
  EXPECT_EQ(panel->height(), panel->width());
  Screenshot(QStringLiteral("sharing-scene.png"));

  // The back key returns to the page, still coloured; Home from there goes to the menu.
  PressBackKey();
  Frames(10);
  ASSERT_EQ(loadedScenes.value(2), QStringLiteral("Drawing"));
  EXPECT_NE(CanvasPixels::Alpha(LayerAt(region)), 0);
  Tap("doneButton");
  Frames(30);
  ASSERT_EQ(loadedScenes.value(3), QStringLiteral("Sharing"));
  Tap("homeButton");
  Frames(10);
  EXPECT_EQ(loadedScenes.value(4), QStringLiteral("Main Menu"));
}

TEST_F(DrawingSceneTest, ResetAsksAndOnlyYesWipesThePage) {
  const QPoint region = RegionCentres(1)[0];
  TapPage(region);
  const uint32_t painted = LayerAt(region);
  Tap("resetButton");
  Answer(false);
  EXPECT_EQ(LayerAt(region), painted);
  EXPECT_TRUE(Canvas()->CanUndo()) << "NO leaves the undo history too";

  Tap("resetButton");
  Answer(true);
  EXPECT_EQ(CanvasPixels::Alpha(LayerAt(region)), 0);
  EXPECT_FALSE(Canvas()->CanUndo());
}

TEST_F(DrawingSceneTest, TheColourWheelOpensOnlyForSolidColours) {
  engine::LogCapture log;
  Line()->SetCurrentBrush(LineConfig::GradientFill);
  Tap("colorWheelTool");
  EXPECT_TRUE(log.Contains(VornGamePlayUIManager::ColorWheelOnlySolidText));
  EXPECT_FALSE(engine::ui::UIScreenManager::Instance()->IsShown(QStringLiteral("Color Palette"), QStringLiteral("Drawing")));
  VornUIUtilites::Instance()->CloseButtonPressed();
  Frames(15);

  Line()->SetCurrentBrush(LineConfig::ColoringFill);
  Tap("colorWheelTool");
  Frames(10);
  EXPECT_TRUE(engine::ui::UIScreenManager::Instance()->IsShown(QStringLiteral("Color Palette"), QStringLiteral("Drawing")));
}

// The screen as a person sees it: a question about switching fills, pattern swatches, the recent
// strip and the loupe held over the page.
TEST_F(DrawingSceneTest, LeavesScreenshotsOfPalettesAndTheLoupe) {
  ChoosePalette(ColorVariation::GRADIENT, 0);
  Frames(15);
  Screenshot(QStringLiteral("palette-question.png"));
  Answer(true);
  ChoosePalette(ColorVariation::TEXTURE, 0);
  Answer(true);
  Frames(5);
  Screenshot(QStringLiteral("pattern-swatches.png"));
  Tap("recentButton");
  Frames(5);
  // The previous palette is a gradient one: the strip asks before it shows it.
  if (VornUIUtilites::Instance()->HasPendingCallback()) Answer(true);
  Screenshot(QStringLiteral("recent-strip.png"));
  Colors()->HideRecentPalette();

  ChoosePalette(ColorVariation::SOLID, 1);
  Frames(5);
  Tap("magnifierTool");
  auto* item = Find<QQuickItem>("canvasItem");
  const QPointF at = item->mapToScene(QPointF(item->width() * 0.45, item->height() * 0.55));
  QTest::mousePress(&window, Qt::LeftButton, {}, at.toPoint());
  Frames(3);
  Screenshot(QStringLiteral("loupe.png"));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, at.toPoint());
  Frames(2);
}

// What the tool bar and the strips show agrees with what a tap will do.
TEST_F(DrawingSceneTest, TheToolBarAndTheRecentStripSayWhatATapWillDo) {
  const auto selected = [this](const char* tool) {
    return Find<QQuickItem>(tool)->findChild<QQuickItem*>("Selection")->isVisible();
  };
  ChoosePalette(ColorVariation::GRADIENT, 0);
  Answer(true);
  EXPECT_EQ(Find<QQuickItem>("fillTool")->property("caption").toString(), QStringLiteral("Gradient"));
  Tap("eraserTool");
  Frames(1);
  EXPECT_EQ(Line()->CurrentBrush(), LineConfig::GradientFill) << "refused, as the note says";
  EXPECT_FALSE(selected("eraserTool"));
  EXPECT_TRUE(selected("fillTool"));
  VornUIUtilites::Instance()->CloseButtonPressed();
  Frames(15);

  ChoosePalette(ColorVariation::SOLID, 0);
  const QString first = Colors()->CurrentPaletteName();
  EXPECT_EQ(Find<QQuickItem>("fillTool")->property("caption").toString(), QStringLiteral("Fill"));
  Tap("swipeTool");
  ASSERT_EQ(Line()->CurrentBrush(), LineConfig::SwipeFillSolidColor);
  ChoosePalette(ColorVariation::SOLID, 1);
  EXPECT_EQ(Line()->CurrentBrush(), LineConfig::ColoringFill);
  EXPECT_EQ(TextOf("toastContent"), ColorController::SwipeEndedText) << "leaving swipe mode is announced";

  Tap("recentButton");
  Frames(5);
  EXPECT_EQ(TextOf("recentPaletteName"), first) << "the strip names the palette it shows";
}

// Colours a person added stay with the app, not the page: they are there when the page is
// continued, and on the next picture.
TEST_F(DrawingSceneTest, CustomColoursOutliveTheScreen) {
  Line()->SetCurrentColor(QColor(120, 20, 90));
  ASSERT_EQ(Colors()->ToAddToList().size(), 0u);
  Tap("addColorButton");
  ASSERT_EQ(Colors()->ToAddToList().size(), 1u);
  Line()->SetCurrentColor(QColor(30, 40, 50));
  Tap("addColorButton");
  ASSERT_EQ(Colors()->ToAddToList().size(), 2u);
  Tap("homeButton");
  Frames(30);
  ASSERT_EQ(loadedScenes.value(1), QStringLiteral("Main Menu"));

  scenes->LoadScene(QStringLiteral("Drawing"));
  Frames(3);
  ASSERT_EQ(Colors()->ToAddToList().size(), 2u);
  const auto toggles = Colors()->VisibleToggles();
  ASSERT_GE(toggles.size(), 2);
  EXPECT_EQ(toggles[0]->Combination().color, QColor(30, 40, 50)) << "custom colours come first, newest first";
  EXPECT_EQ(toggles[1]->Combination().color, QColor(120, 20, 90));
}

// Done and back to the page ("Keep colouring") keeps the undo steps; Home closes the page and
// a page opened again starts a new history.
TEST_F(DrawingSceneTest, ReturningFromTheSharingSceneKeepsTheUndoSteps) {
  const auto regions = RegionCentres(2);
  TapPage(regions[0]);
  TapPage(regions[1]);
  Tap("doneButton");
  Frames(30);
  ASSERT_EQ(loadedScenes.value(1), QStringLiteral("Sharing"));
  PressBackKey();
  Frames(10);
  ASSERT_EQ(loadedScenes.value(2), QStringLiteral("Drawing"));
  ASSERT_NE(CanvasPixels::Alpha(LayerAt(regions[1])), 0);
  ASSERT_TRUE(Canvas()->CanUndo());
  Tap("undoButton");
  EXPECT_EQ(CanvasPixels::Alpha(LayerAt(regions[1])), 0);
  EXPECT_NE(CanvasPixels::Alpha(LayerAt(regions[0])), 0);
  Tap("undoButton");
  EXPECT_EQ(CanvasPixels::Alpha(LayerAt(regions[0])), 0);
  EXPECT_FALSE(Canvas()->CanUndo());
  Tap("redoButton");
  EXPECT_NE(CanvasPixels::Alpha(LayerAt(regions[0])), 0);

  Tap("homeButton");
  Frames(30);
  scenes->LoadScene(QStringLiteral("Drawing"));
  Frames(3);
  EXPECT_FALSE(Canvas()->CanUndo()) << "a page opened afresh has no steps to undo";

  // From the sharing scene to the menu and back to the same artwork: the page was closed.
  TapPage(regions[1]);
  Tap("doneButton");
  Frames(30);
  scenes->LoadScene(QStringLiteral("Main Menu"));
  Frames(3);
  scenes->LoadScene(QStringLiteral("Drawing"));
  Frames(3);
  EXPECT_FALSE(Canvas()->CanUndo());
}

// A question can be left without an answer: the back key or a tap beside it closes it, and the
// screen under it does nothing.
TEST_F(DrawingSceneTest, BackOrATapBesideThePopupClosesItAndNothingElse) {
  const QPoint region = RegionCentres(1)[0];
  TapPage(region);
  const uint32_t painted = LayerAt(region);
  auto* screens = engine::ui::UIScreenManager::Instance();
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "back key" : "tap beside");
    Tap("resetButton");
    Frames(15);
    ASSERT_TRUE(screens->IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")));
    if (byKey) {
      PressBackKey();
    } else {
      auto* backdrop = Find<QQuickItem>("popupBackdrop");
      QTest::mouseClick(&window, Qt::LeftButton, {}, backdrop->mapToScene(QPointF(20, 20)).toPoint());
    }
    Frames(20);
    EXPECT_FALSE(screens->IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")));
    EXPECT_FALSE(VornUIUtilites::Instance()->HasPendingCallback());
    EXPECT_EQ(loadedScenes.size(), 1) << "still on the page";
    EXPECT_EQ(LayerAt(region), painted);
  }
  // A tap on the card itself leaves the question up.
  Tap("resetButton");
  Frames(15);
  Tap("popupContent");
  Frames(5);
  EXPECT_TRUE(screens->IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")));
}

// On the sharing scene as well, a back key that closes a popup leaves the scene where it is.
TEST_F(DrawingSceneTest, BackOnTheSharingSceneClosesAPopupBeforeLeaving) {
  TapPage(RegionCentres(1)[0]);
  Tap("doneButton");
  Frames(30);
  ASSERT_EQ(scenes->ActiveSceneName(), QStringLiteral("Sharing"));
  auto* screens = engine::ui::UIScreenManager::Instance();
  VornUIUtilites::Instance()->showDialogue(QStringLiteral("A question"), QStringLiteral("OK"), QString());
  Frames(15);
  ASSERT_TRUE(screens->IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")));
  PressBackKey();
  Frames(20);
  EXPECT_FALSE(screens->IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")));
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Sharing"));
  PressBackKey();
  Frames(10);
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Drawing"));
}

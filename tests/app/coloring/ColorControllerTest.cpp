/*
 * Drives the palette strip and tool bar through a scene built from QML and checks what a click
 * does to the current palette, the brush in LineConfig, the swatch toggles and the highlighted
 * tool. The ColorControllerTest cases begin with cleared settings and a new ToolBarScene, so they
 * start on the first solid palette with the solid tap fill. A palette click that needs another
 * kind of fill leaves a question pending in ColoringDialog, which the test has to answer before it
 * checks the switch. The remaining tests build their own objects to cover tool registration, the
 * brush stored between runs and a button without settings.
 */
#include "ColoringScreenFixture.h"

#include "engine/core/Log.h"

using namespace app;
using namespace app::testing;

namespace {

class ColorControllerTest : public ::testing::Test {
 protected:
  // The order matters: the folder override comes before the wipe so that the wipe acts on the
  // temporary settings, and the wipe comes before the scene because a stored brush would be
  // restored as the scene starts. A fatal failure here makes gtest skip the test body, so the
  // tests can use the scene without checking root again.
  void SetUp() override {
    TestDataFolder();
    engine::SettingsStore::Shared().DeleteAll();
    scene = std::make_unique<ToolBarScene>(loop);
    ASSERT_TRUE(scene->root);
  }
  void TearDown() override { scene.reset(); }

  // Declared before scene because the scene keeps a reference to it and steps it once more while
  // being destroyed.
  engine::FrameLoop loop;
  std::unique_ptr<ToolBarScene> scene;
};

}  // namespace

TEST_F(ColorControllerTest, EnteringSelectsTheFirstSwatchOfTheFirstPalette) {
  ColorController* c = scene->Controller();
  ASSERT_EQ(ColorController::instance(), c);
  ASSERT_TRUE(c->currentColourVar);
  EXPECT_EQ(c->currentColourVar->type, ColorVariation::SOLID);
  EXPECT_EQ(c->currentColourObj, c->currentColourVar->colors.first());
  const auto toggles = scene->Toggles();
  ASSERT_EQ(toggles.size(), c->currentColourObj->Count());
  EXPECT_EQ(scene->OnToggle(), toggles.first());
  EXPECT_EQ(scene->Line()->CurrentColor(), c->currentColourObj->colors[0].color);
  EXPECT_FALSE(c->previousColorObj) << "nothing was current before the first palette";
  // One item per palette of every variation, each showing its name.
  int palettes = 0;
  // Counts the items that carry a palette and asks for at least 4 * 3 = 12 over the four
  // variations together. Other tests rely on there being several per type, for example solid items
  // 0 to 2.
  for (ColorTypeItem* item : c->PaletteItems()) palettes += item->GetColorObj() ? 1 : 0;
  EXPECT_GE(palettes, 4 * 3);
}

TEST_F(ColorControllerTest, AGradientPaletteWithTheSolidFillAsksFirst) {
  ColorController* c = scene->Controller();
  ColorObject* solid = c->currentColourObj;
  const QColor colour = scene->Line()->CurrentColor();
  ColorTypeItem* gradient = scene->Item(ColorVariation::GRADIENT);
  ASSERT_TRUE(gradient);

  gradient->ClickMe();
  ASSERT_TRUE(ColoringDialog::IsPending());
  EXPECT_EQ(ColoringDialog::Pending().text, ColorController::SwitchToTapFillText);
  EXPECT_EQ(ColoringDialog::Pending().yes, QStringLiteral("Yes"));
  EXPECT_EQ(ColoringDialog::Pending().no, QStringLiteral("No"));
  // No must leave palette, brush and colour as they were. The same click is then repeated and
  // answered with Yes, which shows that a refusal does not block a later switch.
  ColoringDialog::Answer(false);
  EXPECT_EQ(c->currentColourObj, solid);
  EXPECT_EQ(scene->Brush(), LineConfig::ColoringFill);
  EXPECT_EQ(scene->Line()->CurrentColor(), colour);

  gradient->ClickMe();
  ColoringDialog::Answer(true);
  EXPECT_EQ(c->currentColourObj, gradient->GetColorObj());
  EXPECT_EQ(scene->Brush(), LineConfig::GradientFill);
  EXPECT_TRUE(scene->Highlighted("fill"));
  // Switching palettes also selects a paint: the first swatch's gradient reaches LineConfig
  // without a toggle being pressed.
  EXPECT_EQ(scene->Line()->CurrentGradient(), gradient->GetColorObj()->colors[0].gradient);
  // With the gradient fill current, another gradient palette needs no question.
  scene->Item(ColorVariation::GRADIENT, 1)->ClickMe();
  EXPECT_FALSE(ColoringDialog::IsPending());
  EXPECT_EQ(c->currentColourObj, scene->Item(ColorVariation::GRADIENT, 1)->GetColorObj());

  // Back to a solid palette from a fill brush: the fill tool follows to the solid tap fill.
  scene->Item(ColorVariation::SOLID, 1)->ClickMe();
  EXPECT_FALSE(ColoringDialog::IsPending());
  EXPECT_EQ(scene->Brush(), LineConfig::ColoringFill);
}

TEST_F(ColorControllerTest, APatternSwatchHandsItsTintedTileToTheCanvas) {
  ColorTypeItem* pattern = scene->Item(ColorVariation::TEXTURE);
  pattern->ClickMe();
  // The scene starts with the solid tap fill, so the pattern palette asks first, just as a
  // gradient one does.
  ColoringDialog::Answer(true);
  EXPECT_EQ(scene->Brush(), LineConfig::TextureFill);
  const auto toggles = scene->Toggles();
  ASSERT_GE(toggles.size(), 2);
  const QString first = scene->Line()->CurrentTextureName();
  EXPECT_FALSE(scene->Line()->CurrentTexture().isNull());
  // Both swatches belong to one palette, so only the colour differs. The texture name has to
  // change with it, otherwise the two paints could not be told apart by name.
  toggles[1]->SwitchOn();
  EXPECT_NE(scene->Line()->CurrentTextureName(), first) << "two colours of one pattern are different paints";
  EXPECT_EQ(scene->Line()->CurrentColor(), pattern->GetColorObj()->colors[1].color);
  EXPECT_EQ(scene->OnToggle(), toggles[1]);
}

TEST_F(ColorControllerTest, CustomColoursShowOnlyWithSolidPalettesBeforeTheSwatches) {
  ColorController* c = scene->Controller();
  // Taken before any custom colour is added, so the later size check can expect exactly two more
  // toggles.
  const int swatches = c->currentColourObj->Count();
  ColorToggle* selected = scene->OnToggle();
  scene->Line()->SetCurrentColor(QColor(12, 34, 56));
  // Takes no argument: the colour added is the one current in LineConfig, which is why it is set
  // just before each call.
  c->MakeAddCustomColor();
  scene->Line()->SetCurrentColor(QColor(200, 100, 50));
  c->MakeAddCustomColor();

  auto toggles = scene->Toggles();
  ASSERT_EQ(toggles.size(), swatches + 2);
  // The newest custom colour comes first: (200, 100, 50) was added second and sits at index 0,
  // (12, 34, 56) moves to index 1, and the palette's own first swatch follows at index 2.
  EXPECT_EQ(toggles[0]->Combination().color, QColor(200, 100, 50));
  EXPECT_EQ(toggles[1]->Combination().color, QColor(12, 34, 56));
  EXPECT_EQ(toggles[1]->Tint(), QColor(12, 34, 56));
  EXPECT_EQ(toggles[2]->Combination().color, c->currentColourObj->colors[0].color);
  EXPECT_EQ(scene->OnToggle(), selected) << "adding a colour keeps the selected swatch";

  scene->Item(ColorVariation::GRADIENT)->ClickMe();
  ColoringDialog::Answer(true);
  toggles = scene->Toggles();
  EXPECT_EQ(toggles.size(), c->currentColourObj->Count()) << "no custom colours among gradients";

  // A longer solid palette after a shorter one: the reused toggles keep the swatch order.
  scene->Item(ColorVariation::SOLID, 2)->ClickMe();
  toggles = scene->Toggles();
  ASSERT_EQ(toggles.size(), c->currentColourObj->Count() + 2);
  // The two custom colours shift the palette by two, so swatch 0 is expected in toggle 2, swatch 1
  // in toggle 3 and so on.
  for (int i = 0; i < c->currentColourObj->Count(); ++i)
    EXPECT_EQ(toggles[i + 2]->Combination().color, c->currentColourObj->colors[size_t(i)].color) << i;
}

TEST_F(ColorControllerTest, TheRecentStripShowsThePreviousPalette) {
  ColorController* c = scene->Controller();
  c->RecentPalletePressed();
  EXPECT_FALSE(c->RecentActive()) << "no second palette was chosen yet";
  EXPECT_TRUE(c->RecentToggles().isEmpty());

  ColorObject* first = c->currentColourObj;
  scene->Item(ColorVariation::SOLID, 1)->ClickMe();
  c->RecentPalletePressed();
  EXPECT_TRUE(c->RecentActive());
  auto recent = c->RecentToggles();
  ASSERT_EQ(recent.size(), first->Count());
  EXPECT_EQ(recent[0]->Combination().color, first->colors[0].color);
  for (ColorToggle* toggle : recent) EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(c->currentColourObj, scene->Item(ColorVariation::SOLID, 1)->GetColorObj()) << "current unchanged";

  // A swatch of the recent strip paints like any other and takes the selection.
  recent[2]->SwitchOn();
  EXPECT_EQ(scene->Line()->CurrentColor(), first->colors[2].color);
  // OnToggle looks through the toggles of the current palette only, so null means the main strip
  // has given up its selection to the recent one.
  EXPECT_EQ(scene->OnToggle(), nullptr);
}

TEST_F(ColorControllerTest, PlainBrushesWorkOnlyWithSolidColoursUnlessErasing) {
  scene->Item(ColorVariation::GRADIENT)->ClickMe();
  ColoringDialog::Answer(true);
  ASSERT_EQ(scene->Brush(), LineConfig::GradientFill);

  scene->Tap("magnifier");
  ASSERT_TRUE(ColoringDialog::IsPending());
  EXPECT_EQ(ColoringDialog::Pending().text, ChangeBrushOnClickController::SolidOnlyNote);
  EXPECT_EQ(ColoringDialog::Pending().yes, QStringLiteral("OK"));
  EXPECT_TRUE(ColoringDialog::Pending().no.isEmpty());
  // The note has an OK button and no second choice, so even a positive answer leaves the gradient
  // fill current.
  ColoringDialog::Answer(true);
  EXPECT_EQ(scene->Brush(), LineConfig::GradientFill);

  // Switching to the eraser is refused too, but while it is current any tool may be chosen.
  scene->Line()->SetCurrentBrush(LineConfig::EraserTool);
  scene->Tap("magnifier");
  EXPECT_FALSE(ColoringDialog::IsPending());
  EXPECT_EQ(scene->Brush(), LineConfig::Magnifier);
  EXPECT_TRUE(scene->Highlighted("magnifier"));
  EXPECT_FALSE(scene->Highlighted("fill"));
}

TEST_F(ColorControllerTest, TheSwipeToolReturnsToTheMatchingTapFill) {
  // Pairs a palette type with the brush expected after the first tap on the swipe tool and the one
  // expected after the second.
  struct Case {
    ColorVariation::TYPE type;
    QString swipe;
    QString tap;
  };
  const Case cases[] = {
      {ColorVariation::SOLID, LineConfig::SwipeFillSolidColor, LineConfig::ColoringFill},
      {ColorVariation::GRADIENT, LineConfig::SwipeFillGradient, LineConfig::GradientFill},
  };
  for (const Case& k : cases) {
    scene->Item(k.type, 1)->ClickMe();
    // Only the gradient case asks: the first case begins and ends on the solid tap fill, so
    // choosing a solid palette raises no question, while the gradient palette after it does.
    if (ColoringDialog::IsPending()) ColoringDialog::Answer(true);
    scene->Tap("swipe");
    EXPECT_EQ(scene->Brush(), k.swipe);
    EXPECT_TRUE(scene->Highlighted("swipe"));
    scene->Tap("swipe");
    EXPECT_EQ(scene->Brush(), k.tap);
    EXPECT_TRUE(scene->Highlighted("fill"));
    EXPECT_FALSE(scene->Highlighted("swipe"));
  }
}

TEST_F(ColorControllerTest, ChoosingAPaletteWhileSwipingKeepsTheSwipeMatched) {
  scene->Item(ColorVariation::GRADIENT)->ClickMe();
  ColoringDialog::Answer(true);
  scene->Tap("swipe");
  ASSERT_EQ(scene->Brush(), LineConfig::SwipeFillGradient);
  // Another gradient palette: the question is asked (the brush is not the gradient tap fill) and
  // the swipe tool, pressed again on the way, leaves swipe mode for the gradient tap fill.
  scene->Item(ColorVariation::GRADIENT, 1)->ClickMe();
  EXPECT_TRUE(ColoringDialog::IsPending());
  EXPECT_EQ(scene->Brush(), LineConfig::GradientFill);
  ColoringDialog::Answer(true);
  EXPECT_EQ(scene->Controller()->currentColourObj, scene->Item(ColorVariation::GRADIENT, 1)->GetColorObj());
}

TEST(BrushToolsControllerTest, RegistersEachItemOnceAndHighlightsOne) {
  engine::FrameLoop loop;
  BrushToolsController tools;
  BrushToolsItem a, b;
  EXPECT_TRUE(tools.RegisterBrushToolsItem(&a));
  EXPECT_FALSE(tools.RegisterBrushToolsItem(&a));
  EXPECT_TRUE(tools.RegisterBrushToolsItem(&b));
  EXPECT_FALSE(tools.RegisterBrushToolsItem(nullptr));
  // Items are kept in the order of registration, and the refused duplicate and null leave no entry
  // behind.
  EXPECT_EQ(tools.Items(), (QList<BrushToolsItem*>{&a, &b}));
  tools.HighlightBrushToolsItem(&b);
  EXPECT_FALSE(a.IsSelectionActive());
  EXPECT_TRUE(b.IsSelectionActive());
  tools.UnselectAll();
  EXPECT_FALSE(b.IsSelectionActive());
}

// The brush chosen in one run is current, and its button on, in the next.
TEST(StoredBrushTest, TheLastBrushIsRestoredAfterARestart) {
  TestDataFolder();
  engine::SettingsStore::Shared().DeleteAll();
  engine::FrameLoop loop;
  {
    // The enclosing scope ends the first run: its LineConfig is destroyed before the second scene
    // creates one with the same object name.
    ToolBarScene first(loop);
    EXPECT_TRUE(first.Checked("fill")) << "nothing stored: the button of the current brush is on";
    EXPECT_FALSE(first.Checked("eraser"));
    first.Tap("eraser");
    ASSERT_EQ(first.Brush(), LineConfig::EraserTool);
  }
  // What the next run reads is in the settings file.
  engine::SettingsStore reread(engine::SettingsStore::Shared().FilePath());
  // The key is the objectName given to the LineConfig in the QML, so renaming it there breaks this
  // lookup.
  EXPECT_EQ(reread.GetString(QStringLiteral("TestLineConfig")), LineConfig::EraserTool);

  // The settings are not deleted in between. The QML again asks for "Coloring Fill" as the current
  // brush, and the stored eraser has to win over it.
  ToolBarScene second(loop);
  EXPECT_EQ(second.Brush(), LineConfig::EraserTool);
  EXPECT_TRUE(second.Checked("eraser"));
  EXPECT_FALSE(second.Checked("fill"));
  EXPECT_TRUE(second.Highlighted("eraser"));
}

TEST(ChangeBrushTest, MissingSettingsAreReported) {
  TestDataFolder();
  engine::FrameLoop loop;
  engine::LogCapture log;
  // Created after the log capture so that the messages from Wake are recorded. With no scene
  // around it, the test calls Wake itself and gives the button up through Destroy.
  auto* button = new ChangeBrushOnClickController;
  button->Wake();
  EXPECT_TRUE(log.Contains(QStringLiteral("LineConfig must be provided")));
  EXPECT_TRUE(log.Contains(QStringLiteral("Brush could not be null here")));
  button->Click();  // nothing to set: no crash, nothing stored
  button->Destroy();
  loop.Step();
}

/*
 * Covers the memory behind tapping a region twice, and the LineConfig it reads. The manager keeps
 * one text value per region colour, made of the current brush and its paint, and compares it with
 * the value for the next tap: a match means white, a difference means paint. The texts therefore
 * have to be equal for equal paints and differ for different ones. The LineConfig tests check what
 * follows from the current brush and colour, such as which sliders show.
 */
#include "CanvasFixtures.h"

#include "app/coloring/LineConfig.h"
#include "app/coloring/TapToColorManager.h"
#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <memory>

using namespace app;
using namespace app::testing;

namespace {

class TapToColorTest : public ::testing::Test {
 protected:
  // Wake registers the manager as the shared instance, and the line config must be set before a
  // tap, since values are built from its brush and paint.
  TapToColorTest() {
    memory = std::make_unique<TapToColorManager>();
    memory->Wake();
    memory->SetLineConfig(&line);
    line.SetCurrentBrush(LineConfig::ColoringFill);
  }

  engine::FrameLoop loop;
  LineConfig line;
  // Declared last so that it is destroyed first, while the line config it was given still exists.
  std::unique_ptr<TapToColorManager> memory;
};

TEST_F(TapToColorTest, TheSecondIdenticalFillIsWhiteAndTheThirdColoursAgain) {
  line.SetCurrentColor(Qt::red);
  EXPECT_FALSE(memory->ShouldPaintWhite(Green));
  EXPECT_TRUE(memory->ShouldPaintWhite(Green));
  // The white tap ends the match, so the same paint counts as new again. The region keeps a single
  // entry throughout.
  EXPECT_FALSE(memory->ShouldPaintWhite(Green));
  EXPECT_EQ(memory->ColorMap().size(), 1);
}

TEST_F(TapToColorTest, ANewPaintReplacesTheRememberedOne) {
  line.SetCurrentColor(Qt::red);
  EXPECT_FALSE(memory->ShouldPaintWhite(Green));
  line.SetCurrentColor(Qt::blue);
  EXPECT_FALSE(memory->ShouldPaintWhite(Green));
  EXPECT_EQ(memory->ColorMap().value(CanvasPixels::Text(Green)),
            QStringLiteral("Coloring Fill_RGBA(0.000, 0.000, 1.000, 1.000)"));
  // The match is now against blue: the red fill was overwritten, not kept beside it.
  EXPECT_TRUE(memory->ShouldPaintWhite(Green));
}

TEST_F(TapToColorTest, ValuesNameTheBrushAndItsPaint) {
  line.SetCurrentColor(QColor(255, 128, 0));
  // Channels are written as fractions with three decimals, so 128 becomes 128 / 255 = 0.502.
  EXPECT_EQ(memory->MakeAndGetValue(), QStringLiteral("Coloring Fill_RGBA(1.000, 0.502, 0.000, 1.000)"));
  line.SetCurrentBrush(LineConfig::SwipeFillSolidColor);
  EXPECT_EQ(memory->MakeAndGetValue(), QStringLiteral("Swipe Fill Solid Color_RGBA(1.000, 0.502, 0.000, 1.000)"));

  line.SetCurrentTexture(QImage(4, 4, QImage::Format_RGBA8888), QStringLiteral("dots"));
  line.SetCurrentBrush(LineConfig::TextureFill);
  EXPECT_EQ(memory->MakeAndGetValue(), QStringLiteral("Texture Fill_dots"));
  line.SetCurrentBrush(LineConfig::EraserTool);
  // The eraser has no paint, so its value ends at the separator.
  EXPECT_EQ(memory->MakeAndGetValue(), QStringLiteral("Eraser Tool_"));

  // Equal gradients give equal values, different ones differ, for both gradient brushes.
  line.SetCurrentBrush(LineConfig::GradientFill);
  line.SetCurrentGradient(ColorGradient::Even({Qt::red, Qt::yellow}));
  const QString first = memory->MakeAndGetValue();
  line.SetCurrentGradient(ColorGradient::Even({Qt::red, Qt::yellow}));
  EXPECT_EQ(memory->MakeAndGetValue(), first);
  // One step in one channel of one key is enough to make a different value.
  line.SetCurrentGradient(ColorGradient::Even({Qt::red, QColor(255, 254, 0)}));
  EXPECT_NE(memory->MakeAndGetValue(), first);
  EXPECT_TRUE(first.startsWith(QStringLiteral("Gradient Fill_")));
}

TEST_F(TapToColorTest, RegionTextAndTheSecondCopyOfTheManager) {
  EXPECT_EQ(CanvasPixels::Text(CanvasPixels::Pack(255, 0, 51, 128)), QStringLiteral("RGBA(1.000, 0.000, 0.200, 0.502)"));
  EXPECT_EQ(TapToColorManager::instance(), memory.get());
  TapToColorManager second;
  // The first manager already holds the instance, so waking a second one destroys the newcomer and
  // leaves the first in place.
  second.Wake();
  EXPECT_EQ(TapToColorManager::instance(), memory.get());
  EXPECT_TRUE(second.IsDestroyed());
}

TEST(LineConfigTest, CurrentBrushChoosesThePanels) {
  struct Case {
    QString brush;
    bool shade;
    bool eraser;
  };
  // "Pencil" is none of the named brushes and still shows the shade slider, while "Round
  // Magnifier" hides both.
  const std::vector<Case> cases = {
      {LineConfig::ColoringFill, true, false},      {LineConfig::SwipeFillSolidColor, true, false},
      {LineConfig::GradientFill, false, false},     {LineConfig::TextureFill, false, false},
      {LineConfig::SwipeFillGradient, false, false}, {LineConfig::EraserTool, false, true},
      {QStringLiteral("Round Magnifier"), false, false}, {QStringLiteral("Pencil"), true, false},
  };
  LineConfig line;
  int colourChanges = 0;
  QObject::connect(&line, &LineConfig::colorChanged, [&] { ++colourChanges; });
  for (const Case& c : cases) {
    const int before = colourChanges;
    line.SetCurrentBrush(c.brush);
    EXPECT_EQ(line.ShadeSliderVisible(), c.shade) << c.brush.toStdString();
    EXPECT_EQ(line.EraserSliderVisible(), c.eraser) << c.brush.toStdString();
    // Choosing a brush signals colorChanged exactly once, though no colour was set.
    EXPECT_EQ(colourChanges, before + 1);
  }
  line.SetCurrentBrush(LineConfig::EraserTool);
  EXPECT_FALSE(line.RecentPaletteVisible());
}

TEST(LineConfigTest, HslFormFollowsTheColour) {
  LineConfig line;
  line.SetCurrentColor(QColor(0, 0, 255));
  EXPECT_NEAR(line.Hue(), 2.0 / 3.0, 1e-3);
  EXPECT_NEAR(line.Lightness(), 0.5, 1e-3);
  line.SetShade(0.25);
  // The shade replaces the lightness and keeps hue and saturation: half of the earlier 0.5 turns
  // blue 255 into 127.5, rounded to 128.
  EXPECT_EQ(line.CurrentColor().rgba(), QColor(0, 0, 128).rgba());
  EXPECT_EQ(LineConfig::HslToRgb(0, 1, 0.5).rgba(), QColor(255, 0, 0).rgba());
  line.SetEraserSize(2);
  // A size of 2 gives the maximum radius, not a multiple of it.
  EXPECT_DOUBLE_EQ(line.EraserRadius(), LineConfig::MaximumEraserRadius);
}

}  // namespace

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/coloring/ColorObject.h"
#include "app/coloring/ColorVariation.h"
#include "app/coloring/LineConfig.h"
#include "app/coloring/PaletteResources.h"
#include "app/coloring/PaletteSet.h"
#include "app/coloring/VornColorObject.h"
#include "content/PaletteAssets.h"
#include "engine/core/Log.h"

using namespace app;

namespace {

// Channels of two colours within `steps` 8-bit steps.
void ExpectNear(const QColor& actual, const QColor& expected, const char* what, int steps = 1) {
  EXPECT_NEAR(actual.red(), expected.red(), steps) << what;
  EXPECT_NEAR(actual.green(), expected.green(), steps) << what;
  EXPECT_NEAR(actual.blue(), expected.blue(), steps) << what;
}

QColor Rescaled(const QColor& c) {
  return VornColorObject::PatternSwatchColor(engine::Color::FromQColor(c)).ToQColor();
}

}  // namespace

TEST(PatternSwatchColorTest, RescalesToBrightnessNineTenthsKeepingAlpha) {
  struct Case {
    engine::Color in;
    engine::Color out;
  };
  const Case cases[] = {
      {{0, 0, 0, 1}, {0.9f, 0.9f, 0.9f, 1}},           // black has no hue: grey 0.9
      {{0, 0, 0, 0.25f}, {0.9f, 0.9f, 0.9f, 0.25f}},   // alpha stays as read
      {{0.3f, 0.3f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}},  // any grey becomes the same grey
      {{0.2f, 0.4f, 0.3f, 0.5f}, {0.6f, 1.0f, 0.9f, 0.5f}},
      {{1, 0.5f, 0, 1}, {1.0f, 0.9f, 0, 1}},  // red would pass 1 and is held there
  };
  for (const Case& c : cases) {
    const engine::Color out = VornColorObject::PatternSwatchColor(c.in);
    EXPECT_NEAR(out.r, c.out.r, 1e-5);
    EXPECT_NEAR(out.g, c.out.g, 1e-5);
    EXPECT_NEAR(out.b, c.out.b, 1e-5);
    EXPECT_FLOAT_EQ(out.a, c.out.a);
  }
}

TEST(GradientFromThumbnailTest, ReadsThreeKeysOnTheMiddleRow) {
  engine::Texture thumb(64, 31, {255, 255, 255, 255});
  // Only the sampled pixels carry colour; a neighbour one pixel off would read white.
  thumb.SetPixel32(10, 15, {255, 0, 0, 128});
  thumb.SetPixel32(32, 15, {0, 255, 0, 255});
  thumb.SetPixel32(54, 15, {0, 0, 255, 255});
  const ColorGradient g = VornColorObject::GradientFromThumbnail(thumb);
  ASSERT_EQ(g.ColorKeys().size(), 3u);
  EXPECT_EQ(g.ColorKeys()[0].color, QColor(255, 0, 0));  // opaque whatever the pixel's alpha
  EXPECT_EQ(g.ColorKeys()[1].color, QColor(0, 255, 0));
  EXPECT_EQ(g.ColorKeys()[2].color, QColor(0, 0, 255));
  EXPECT_DOUBLE_EQ(g.ColorKeys()[1].time, 0.5);
  ASSERT_EQ(g.AlphaKeys().size(), 3u);
  for (const auto& key : g.AlphaKeys()) EXPECT_DOUBLE_EQ(key.alpha, 1.0);

  // A thumbnail too narrow for x = 10 still gives three keys instead of reading outside it.
  const ColorGradient narrow = VornColorObject::GradientFromThumbnail(engine::Texture(4, 4, {9, 9, 9, 255}));
  EXPECT_EQ(narrow.ColorKeys().size(), 3u);
}

// The generated resources read back as the palettes content made them: the order of the
// variations, every gradient's keys, every pattern's colour at its read pixel.
TEST(PaletteSetTest, LoadsTheGeneratedResources) {
  PaletteSet set;
  QString error;
  ASSERT_TRUE(set.Load(&error)) << error.toStdString() << " (resources at '" << PaletteResources::Root().toStdString() << "')";
  ASSERT_EQ(set.Count(), 4);
  const auto& v = set.Variations();
  EXPECT_EQ(v[0]->type, ColorVariation::SOLID);
  EXPECT_EQ(v[0]->brush, LineConfig::ColoringFill);
  EXPECT_EQ(v[1]->type, ColorVariation::GRADIENT);
  EXPECT_EQ(v[1]->brush, LineConfig::GradientFill);
  EXPECT_EQ(v[2]->type, ColorVariation::TEXTURE);
  EXPECT_EQ(v[3]->type, ColorVariation::TEXTURE);

  const auto solids = content::SolidPalettes();
  ASSERT_EQ(v[0]->colors.size(), solids.size());
  EXPECT_EQ(v[0]->colors[0]->name, solids[0].name);
  ASSERT_EQ(v[0]->colors[0]->Count(), solids[0].colours.size());
  EXPECT_EQ(v[0]->colors[0]->colors[3].color, solids[0].colours[3]);

  const auto gradients = content::GradientPalettes();
  ASSERT_EQ(v[1]->colors.size(), gradients.size());
  for (int p = 0; p < gradients.size(); ++p) {
    const ColorObject* palette = v[1]->colors[p];
    ASSERT_EQ(palette->Count(), gradients[p].swatches.size()) << gradients[p].name.toStdString();
    for (int s = 0; s < palette->Count(); ++s) {
      const auto& swatch = palette->colors[size_t(s)];
      EXPECT_EQ(swatch.color, QColor(Qt::white));
      EXPECT_FALSE(swatch.image.IsNull());
      EXPECT_EQ(swatch.image.Pivot(), QPointF(0, 0));
      for (int k = 0; k < 3; ++k) ExpectNear(swatch.gradient.ColorKeys()[size_t(k)].color, gradients[p].swatches[s][k], "key");
    }
  }

  const auto patterns = content::PatternPalettes();
  ASSERT_EQ(v[2]->colors.size() + v[3]->colors.size(), patterns.size());
  int p = 0;
  for (ColorVariation* variation : {v[2].data(), v[3].data()})
    for (const auto& palette : variation->colors) {
      ASSERT_EQ(palette->Count(), patterns[p].tints.size()) << patterns[p].name.toStdString();
      for (int s = 0; s < palette->Count(); ++s) {
        const auto& swatch = palette->colors[size_t(s)];
        EXPECT_FALSE(swatch.texture.IsNull()) << "base pattern shared by the swatches";
        // The read pixel may be a shaded one of the pattern; shading scales the three channels
        // alike, which the rescaling takes out again, up to rounding.
        ExpectNear(swatch.color, Rescaled(patterns[p].tints[s]), "pattern colour", 3);
      }
      ++p;
    }
}

// A pattern swatch looks like what it paints: its picture's mean colour is the painted tile's.
TEST(PaletteSetTest, PatternSwatchesShowTheColourTheyPaint) {
  PaletteSet set;
  ASSERT_TRUE(set.Load(nullptr));
  const auto mean = [](const QImage& image) {
    double r = 0, g = 0, b = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < rgb.height(); ++y)
      for (int x = 0; x < rgb.width(); ++x) {
        const QColor c = rgb.pixelColor(x, y);
        r += c.red(), g += c.green(), b += c.blue();
      }
    const double n = std::max(1, rgb.width() * rgb.height());
    return QColor(int(r / n), int(g / n), int(b / n));
  };
  int checked = 0;
  for (const auto& variation : set.Variations()) {
    if (variation->type != ColorVariation::TEXTURE) continue;
    for (const auto& palette : variation->colors)
      for (const auto& swatch : palette->colors) {
        const QColor painted = mean(VornColorObject::TintedTile(swatch.texture, swatch.color).Image());
        ExpectNear(mean(swatch.image.ToImage()), painted, qPrintable(palette->name), 6);
        ++checked;
      }
  }
  EXPECT_GT(checked, 0);
}

TEST(PaletteSetTest, BadManifestsAndMissingFoldersGiveErrorsNotCrashes) {
  PaletteSet set;
  QString error;
  EXPECT_FALSE(set.LoadManifest("{ not json", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(set.LoadManifest(R"({"version": 1})", &error));
  EXPECT_EQ(set.Count(), 0);

  // A palette whose folder is missing loads no swatches, with a console line saying which.
  engine::LogCapture log;
  ASSERT_TRUE(set.LoadManifest(R"({"variations": [
      {"type": "GRADIENT", "palettes": [{"name": "NoSuchPalette"}]},
      {"type": "SOLID", "palettes": [{"name": "Two", "colors": ["#FF0000", "bogus", "#00FF00"]}]}]})",
                               &error));
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.Variations()[0]->colors[0]->Count(), 0);
  EXPECT_TRUE(log.Contains(QStringLiteral("NoSuchPalette")));
  EXPECT_EQ(set.Variations()[1]->colors[0]->Count(), 2);

  // With no resource root at all a load fails with the reason.
  QTemporaryDir empty;
  PaletteResources::SetRoot(empty.path());
  EXPECT_FALSE(set.Load(&error));
  EXPECT_TRUE(error.contains(QStringLiteral("Palettes.json")));
  PaletteResources::SetRoot({});
}

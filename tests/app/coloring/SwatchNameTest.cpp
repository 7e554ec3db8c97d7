/*
 * Pins down the text that describes a swatch, from the plain words for a single colour to the full
 * label, whose form depends on the kind of variation the swatch belongs to.
 */
#include <gtest/gtest.h>

#include "app/coloring/SwatchName.h"

namespace app {
namespace {

TEST(SwatchNameTest, ColoursInWords) {
  const struct {
    QColor colour;
    const char* words;
  } cases[] = {
      {QColor(0xe5, 0x39, 0x35), "red"},       {QColor(0x8b, 0x1a, 0x1a), "dark red"},
      {QColor(0xff, 0x98, 0x00), "orange"},    {QColor(0x6d, 0x3c, 0x14), "brown"},
      {QColor(0xff, 0xeb, 0x3b), "yellow"},    {QColor(0x43, 0xa0, 0x47), "green"},
      {QColor(0x00, 0x96, 0x88), "teal"},      {QColor(0x1e, 0x88, 0xe5), "blue"},
      {QColor(0x8e, 0x24, 0xaa), "purple"},    {QColor(0xf4, 0x8f, 0xb1), "light pink"},
      {QColor(0x10, 0x10, 0x10), "black"},     {QColor(0xff, 0xff, 0xff), "white"},
      {QColor(0x80, 0x80, 0x80), "grey"},      {QColor(0xd0, 0xd0, 0xd0), "light grey"},
      {QColor(0xff, 0x00, 0x20), "red"},
  };
  // Red is listed at both ends of the hue circle: #e53935 lies near 1 degree and #ff0020 near 352,
  // so the name has to wrap around zero.
  for (const auto& c : cases) EXPECT_EQ(SwatchName::Words(c.colour), QLatin1String(c.words)) << c.colour.name().toStdString();
}

TEST(SwatchNameTest, KindsOfSwatch) {
  ColorCombination swatch;
  swatch.color = QColor(0x1e, 0x88, 0xe5);
  EXPECT_EQ(SwatchName::Of(swatch, ColorVariation::SOLID), QStringLiteral("Blue, #1e88e5"));
  EXPECT_EQ(SwatchName::Of(swatch, ColorVariation::TEXTURE), QStringLiteral("Pattern, blue, #1e88e5"));
  // The blue set above is still in the swatch, so this label shows that a gradient is named by its
  // keys and not by its colour.
  swatch.gradient = ColorGradient::Even({QColor(0xff, 0xeb, 0x3b), QColor(0x8e, 0x24, 0xaa)});
  EXPECT_EQ(SwatchName::Of(swatch, ColorVariation::GRADIENT), QStringLiteral("Gradient from yellow to purple"));
}

}  // namespace
}  // namespace app

/*
 * Checks Color's conversions to text, to 8-bit channels and to hue, saturation and lightness. Most
 * checks are tables of inputs and expected results, and the byte and HSL conversions are also run
 * backwards to show that a round trip returns the start value.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Color.h"

using namespace engine;

TEST(Color, TextFormHasThreeDecimals) {
  struct Case {
    Color colour;
    const char* text;
  };
  // 128 / 255 is 0.50196 and prints as 0.502. In the last row -0.0001 must lose its minus sign
  // when it rounds to zero, and 0.9996 rounds up to 1.000.
  const Case cases[] = {
      {Color::FromColor32({255, 128, 0, 255}), "RGBA(1.000, 0.502, 0.000, 1.000)"},
      {Color::FromColor32({0, 0, 0, 0}), "RGBA(0.000, 0.000, 0.000, 0.000)"},
      {Color::FromColor32({1, 51, 254, 7}), "RGBA(0.004, 0.200, 0.996, 0.027)"},
      {{-0.0001f, 0.12345f, 0.9996f, 1}, "RGBA(0.000, 0.123, 1.000, 1.000)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.colour.ToText().toStdString(), c.text);
}

TEST(Color, Color32ConversionRoundsAndClamps) {
  // 0.5 * 255 is 127.5 and rounds up to 128; 1.2 and -3 clamp to 255 and 0.
  EXPECT_EQ((Color{0.5f, 1.2f, -3, 0.999f}.ToColor32()), (Color32{128, 255, 0, 255}));
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    const Color32 c{byte, byte, byte, byte};
    EXPECT_EQ(Color::FromColor32(c).ToColor32(), c);
  }
}

TEST(Color, HueSaturationLightness) {
  struct Case {
    Color rgb;
    Color::Hsl hsl;
  };
  // For (0.5, 0.25, 0.75) the extremes are 0.75 and 0.25, so lightness is 0.5 and saturation 0.5;
  // blue is largest, so hue is (4 + 0.25 / 0.5) / 6 = 0.75. Greys have no hue and report 0.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0.5f}},
      {{0, 1, 0}, {1.0f / 3, 1, 0.5f}},
      {{0, 0, 1}, {2.0f / 3, 1, 0.5f}},
      {{1, 1, 1}, {0, 0, 1}},
      {{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
      {{0.5f, 0.25f, 0.75f}, {0.75f, 0.5f, 0.5f}},
      {{1, 0.8f, 0.8f}, {0, 1, 0.9f}},
      {{0.2f, 0, 0}, {0, 1, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb.ToText().toStdString());
    const Color::Hsl hsl = c.rgb.ToHsl();
    EXPECT_NEAR(hsl.h, c.hsl.h, 1e-5);
    EXPECT_NEAR(hsl.s, c.hsl.s, 1e-5);
    EXPECT_NEAR(hsl.l, c.hsl.l, 1e-5);
    const Color back = Color::FromHsl(c.hsl, 0.25f);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5);
    EXPECT_EQ(back.a, 0.25f);
  }
  // A hue of 1 wraps round to red rather than running off the colour wheel.
  EXPECT_EQ(Color::FromHsl({1, 1, 0.5f}).ToColor32(), (Color32{255, 0, 0, 255}));
}

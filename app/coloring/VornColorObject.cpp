/*
 * Fills the inherited swatch list from image resources according to the palette's type. Enable
 * picks a loader, which empties the list and adds one swatch per loaded thumbnail, and then
 * announces the change. Gradients are sampled along the thumbnail's middle row; a pattern's colour
 * comes from a single thumbnail pixel, is rescaled, and then tints a base tile shared by the whole
 * palette.
 */
#include "app/coloring/VornColorObject.h"

#include <algorithm>

#include "app/coloring/PaletteResources.h"
#include "engine/core/Log.h"

namespace app {

VornColorObject::VornColorObject(QObject* parent) : ColorObject(parent) {}

void VornColorObject::Enable() {
  switch (objectType) {
    case Gradient: LoadGradients(); break;
    case Texture: LoadPatterns(); break;
    case Solid: break;
  }
  emit changed();
}

void VornColorObject::LoadGradients() {
  // Enable can run again, so the old swatches go first or they would be listed twice.
  colors.clear();
  for (const auto& loaded : PaletteResources::LoadAll(GradientsFolder + name)) {
    ColorCombination swatch;
    swatch.image = engine::Sprite::WholeTexture(loaded.texture, {0, 0});
    swatch.gradient = GradientFromThumbnail(loaded.texture);
    swatch.spriteTint = Qt::white;
    swatch.color = Qt::white;
    colors.push_back(std::move(swatch));
  }
}

void VornColorObject::LoadPatterns() {
  colors.clear();
  // One load serves every swatch. If it fails, the error is logged and swatches are still made,
  // showing their thumbnails and with no base tile set.
  const auto base = PaletteResources::Load(BasePatternsFolder + baseTextureName);
  if (!base) engine::Log::Error(QStringLiteral("pattern palette %1 has no base pattern %2").arg(name, baseTextureName));
  const int readX = int(pixelToReadColor.x());
  const int readY = int(pixelToReadColor.y());
  for (const auto& loaded : PaletteResources::LoadAll(PatternThumbsFolder + name)) {
    ColorCombination swatch;
    if (base) swatch.texture = *base;
    swatch.textureName = baseTextureName;
    swatch.spriteTint = Qt::white;
    swatch.color = PatternSwatchColor(loaded.texture.GetPixel(readX, readY)).ToQColor();
    // The rescaled colour can differ a good deal from the thumbnail's (a channel that reaches 1
    // is cut there), so the swatch shows the tile the fill will paint rather than the thumbnail.
    const engine::Texture painted = base ? TintedTile(*base, swatch.color) : loaded.texture;
    swatch.image = engine::Sprite::WholeTexture(painted, {0, 0});
    colors.push_back(std::move(swatch));
  }
}

ColorGradient VornColorObject::GradientFromThumbnail(const engine::Texture& thumbnail) {
  const int w = thumbnail.Width();
  const int y = thumbnail.Height() / 2;
  // A thumbnail 100 wide and 20 high is read at columns 10, 50 and 90 of row 10.
  const int xs[3] = {10, w / 2, w - 10};
  const double times[3] = {0, 0.5, 1};
  std::vector<ColorGradient::ColorKey> colorKeys;
  std::vector<ColorGradient::AlphaKey> alphaKeys;
  for (int i = 0; i < 3; ++i) {
    // A thumbnail narrower than 20 pixels still gives three keys, read at its nearest column.
    const int x = std::clamp(xs[i], 0, std::max(0, w - 1));
    QColor key = thumbnail.GetPixel(x, y).ToQColor();
    // The thumbnail's own alpha is dropped so that the colour agrees with the alpha key of 1 added
    // below.
    key.setAlphaF(1);
    colorKeys.push_back({times[i], key});
    alphaKeys.push_back({times[i], 1.0});
  }
  return ColorGradient(std::move(colorKeys), std::move(alphaKeys));
}

engine::Color VornColorObject::PatternSwatchColor(const engine::Color& pixel) {
  const float sum = pixel.r + pixel.g + pixel.b;
  // Black has no channel ratios to preserve, and its mean of 0 would become the divisor below.
  if (sum <= 0) return {PatternBrightness, PatternBrightness, PatternBrightness, pixel.a};
  // A pixel of (0.6, 0.3, 0.3) has a mean of 0.4, so the factor is 2.25 and the result (1, 0.675,
  // 0.675), with red cut from 1.35.
  const float factor = PatternBrightness / (sum / 3);
  const auto scaled = [factor](float channel) { return std::min(1.0f, channel * factor); };
  return {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

engine::Texture VornColorObject::TintedTile(const engine::Texture& base, const QColor& color) {
  if (base.IsNull()) return base;
  std::vector<engine::Color32> pixels = base.GetPixels32();
  const int r = color.red(), g = color.green(), b = color.blue();
  for (engine::Color32& p : pixels) {
    // Integer division rounds down, so 200 times 128 gives 100, and a factor of 255 leaves the
    // channel unchanged. Alpha stays as the base tile has it.
    p.r = std::uint8_t(p.r * r / 255);
    p.g = std::uint8_t(p.g * g / 255);
    p.b = std::uint8_t(p.b * b / 255);
  }
  engine::Texture tile(base.Width(), base.Height());
  tile.SetPixels32(pixels);
  tile.SetFilter(base.Filter());
  return tile;
}

}  // namespace app

/*
 * Builds a colour filter from the effect's settings as they stand at the call; they are copied, so
 * the returned function never touches the effect object. Saturation, sepia and warmth work on the
 * three channels first, then a 256-entry table applies contrast, brightness and fade.
 */
#include "app/sharing/ToneEffect.h"

#include <algorithm>
#include <array>

namespace app {

ToneEffect::ToneEffect(QObject* parent) : ArtworkEffect(parent) {}

ArtworkEffect::Filter ToneEffect::MakeFilter() const {
  return [s = saturation, w = warmth, sepia = sepia, c = contrast, b = brightness, f = fade](const QImage& source) {
    QImage out = source.convertToFormat(QImage::Format_RGBA8888);
    const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // Contrast, brightness and fade act on each channel alone: one table for all pixels.
    std::array<double, 256> level{};
    for (int i = 0; i < 256; ++i) {
      const double v = clamp((i / 255.0 - 0.5) * c + 0.5 + b);
      // Fade squeezes the range upwards: at 0.2, black becomes 0.2 while white stays at 1.
      level[size_t(i)] = f + (1 - f) * v;
    }
    for (int y = 0; y < out.height(); ++y) {
      uchar* p = out.scanLine(y);
      for (int x = 0; x < out.width(); ++x, p += 4) {
        double r = p[0] / 255.0, g = p[1] / 255.0, bl = p[2] / 255.0;
        const double grey = 0.299 * r + 0.587 * g + 0.114 * bl;
        r = grey + (r - grey) * s;
        g = grey + (g - grey) * s;
        bl = grey + (bl - grey) * s;
        if (sepia > 0) {
          const double sr = 0.393 * r + 0.769 * g + 0.189 * bl;
          const double sg = 0.349 * r + 0.686 * g + 0.168 * bl;
          const double sb = 0.272 * r + 0.534 * g + 0.131 * bl;
          r += (sr - r) * sepia;
          g += (sg - g) * sepia;
          bl += (sb - bl) * sepia;
        }
        r += 0.12 * w;
        bl -= 0.12 * w;
        // Clamping comes first because warmth or strong saturation can push a channel outside 0 to
        // 1, which would index past the table. Adding 0.5 rounds: 1.0 gives 255.5, cut to 255.
        // Alpha, p[3], is left as it was.
        p[0] = uchar(level[size_t(clamp(r) * 255 + 0.5)] * 255 + 0.5);
        p[1] = uchar(level[size_t(clamp(g) * 255 + 0.5)] * 255 + 0.5);
        p[2] = uchar(level[size_t(clamp(bl) * 255 + 0.5)] * 255 + 0.5);
      }
    }
    return out;
  };
}

}  // namespace app

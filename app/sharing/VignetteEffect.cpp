/*
 * Builds a filter that blends each pixel towards a colour by its distance from the centre,
 * measured so that a corner is at 1. The settings are copied, with softness raised to at least
 * 0.001 because it is a divisor.
 */
#include "app/sharing/VignetteEffect.h"

#include <algorithm>
#include <cmath>

namespace app {

VignetteEffect::VignetteEffect(QObject* parent) : ArtworkEffect(parent) {}

ArtworkEffect::Filter VignetteEffect::MakeFilter() const {
  return [strength = strength, radius = radius, softness = std::max(softness, 1e-3),
          tone = color.rgb()](const QImage& source) {
    QImage out = source.convertToFormat(QImage::Format_RGBA8888);
    const double cx = out.width() / 2.0, cy = out.height() / 2.0;
    const double corner = std::hypot(cx, cy);
    const int tr = qRed(tone), tg = qGreen(tone), tb = qBlue(tone);
    for (int y = 0; y < out.height(); ++y) {
      uchar* p = out.scanLine(y);
      for (int x = 0; x < out.width(); ++x, p += 4) {
        const double d = corner > 0 ? std::hypot(x + 0.5 - cx, y + 0.5 - cy) / corner : 0;
        double t = std::clamp((d - radius) / softness, 0.0, 1.0);
        // Smoothstep eases both ends of the ramp. With radius 0.45, softness 0.55 and strength
        // 0.6, a distance of 0.725 gives 0.5, stays 0.5 here, and ends as 0.3.
        t = t * t * (3 - 2 * t) * strength;
        if (t <= 0) continue;
        p[0] = uchar(p[0] + (tr - p[0]) * t + 0.5);
        p[1] = uchar(p[1] + (tg - p[1]) * t + 0.5);
        p[2] = uchar(p[2] + (tb - p[2]) * t + 0.5);
      }
    }
    return out;
  };
}

}  // namespace app

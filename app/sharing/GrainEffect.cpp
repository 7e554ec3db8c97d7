/*
 * Darkens each pixel by a pattern computed from its position, with no random state, so the same
 * picture and settings give the same result. MakeFilter copies the settings into the filter, which
 * therefore never reads the effect object while it runs.
 */
#include "app/sharing/GrainEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace app {

namespace {

// A repeatable value in [0, 1) for a lattice point.
double Hash(int x, int y) {
  // Unsigned arithmetic wraps around, so large products are well defined. The final mask keeps 24
  // bits, and dividing by 2 to the 24th stays below 1.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 0xffffffu) / double(0x1000000);
}

// Smooth noise between lattice points.
double Noise(double x, double y) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  double fx = x - ix, fy = y - iy;
  // Eases the fraction so the slope is zero at lattice points and cell edges do not show: 0.25
  // becomes about 0.156, 0.5 stays 0.5.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const double top = Hash(ix, iy) + (Hash(ix + 1, iy) - Hash(ix, iy)) * fx;
  const double bottom = Hash(ix, iy + 1) + (Hash(ix + 1, iy + 1) - Hash(ix, iy + 1)) * fx;
  return top + (bottom - top) * fy;
}

}  // namespace

GrainEffect::GrainEffect(QObject* parent) : ArtworkEffect(parent) {}

ArtworkEffect::Filter GrainEffect::MakeFilter() const {
  return [surface = surface, amount = amount, scale = std::max(scale, 1e-4)](const QImage& source) {
    QImage out = source.convertToFormat(QImage::Format_RGBA8888);
    // Never under one pixel: a scale of 0.004 gives about 4.1 pixels at width 1024, but 1 at width
    // 100.
    const double cell = std::max(1.0, scale * out.width());
    for (int y = 0; y < out.height(); ++y) {
      uchar* p = out.scanLine(y);
      for (int x = 0; x < out.width(); ++x, p += 4) {
        const double u = x / cell, v = y / cell;
        double dip;
        if (surface == Surface::Paper) {
          // Fibres: noise stretched along one direction over finer speckle.
          dip = 0.65 * Noise(u * 0.35, v * 1.6) + 0.35 * Noise(u * 2.0, v * 2.0);
        } else {
          // Threads crossing over and under each other.
          const double warp = 0.5 + 0.5 * std::sin(u * std::numbers::pi);
          const double weft = 0.5 + 0.5 * std::sin(v * std::numbers::pi);
          // Alternates like a chessboard, so the thread on top changes from each cell to the next.
          const bool over = (int(std::floor(u)) + int(std::floor(v))) % 2 == 0;
          dip = 0.8 * (over ? warp * (1 - weft * 0.5) : weft * (1 - warp * 0.5)) + 0.2 * Noise(u * 3, v * 3);
        }
        // With an amount of 0.18 a full dip keeps 82%, turning 200 into 164.
        const double keep = 1 - amount * std::clamp(dip, 0.0, 1.0);
        p[0] = uchar(p[0] * keep + 0.5);
        p[1] = uchar(p[1] * keep + 0.5);
        p[2] = uchar(p[2] * keep + 0.5);
      }
    }
    return out;
  };
}

}  // namespace app

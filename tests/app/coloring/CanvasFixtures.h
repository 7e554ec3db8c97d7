#pragma once

#include "app/coloring/CanvasPixels.h"
#include "app/coloring/RegionIndex.h"

#include <QImage>
#include <cstdint>
#include <random>
#include <vector>

namespace app::testing {

constexpr uint32_t Red = CanvasPixels::Pack(255, 0, 0, 255);
constexpr uint32_t Green = CanvasPixels::Pack(0, 255, 0, 255);
constexpr uint32_t Blue = CanvasPixels::Pack(0, 0, 255, 255);
constexpr uint32_t Black = CanvasPixels::Pack(0, 0, 0, 255);

// A region map drawn from rows of characters, top row first: each character is one colour.
inline QImage MapFromRows(const std::vector<const char*>& rows) {
  const int h = int(rows.size());
  const int w = int(std::strlen(rows[0]));
  QImage image(w, h, CanvasPixels::LayerFormat);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t c = uint8_t(rows[size_t(y)][x]);
      CanvasPixels::Row(image, y)[x] = CanvasPixels::Pack(c, uint8_t(c * 7), uint8_t(c * 13), 255);
    }
  return image;
}

inline uint32_t MapColor(char c) {
  const uint8_t v = uint8_t(c);
  return CanvasPixels::Pack(v, uint8_t(v * 7), uint8_t(v * 13), 255);
}

// Random rectangles of a few colours over a background, with black one-pixel outlines, so
// regions come in many shapes and the same colour appears in unconnected places.
inline QImage RandomMap(int w, int h, unsigned seed, int rectangles = 60, int colours = 12) {
  std::mt19937 rng(seed);
  QImage image = CanvasPixels::NewLayer(w, h, CanvasPixels::Pack(250, 250, 250, 255));
  for (int i = 0; i < rectangles; ++i) {
    const int x0 = int(rng() % unsigned(w)), y0 = int(rng() % unsigned(h));
    const int x1 = std::min(w, x0 + 1 + int(rng() % unsigned(w / 3 + 1)));
    const int y1 = std::min(h, y0 + 1 + int(rng() % unsigned(h / 3 + 1)));
    const uint32_t colour = CanvasPixels::Pack(uint8_t(10 + 20 * (rng() % unsigned(colours))), 100, 50, 255);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const bool edge = x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1;
        CanvasPixels::Row(image, y)[x] = edge ? Black : colour;
      }
  }
  return image;
}

inline bool SameLayer(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(CanvasPixels::Row(a, y), CanvasPixels::Row(b, y), size_t(a.width()) * 4) != 0) return false;
  return true;
}

}  // namespace app::testing

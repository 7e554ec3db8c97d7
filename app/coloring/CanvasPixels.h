#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>
#include <cstring>

namespace app {

// Pixels of the colour layer and the region map are 32-bit words in QImage::Format_RGBA8888
// byte order (red in the lowest byte on every platform we build for). Keeping both in one
// packing lets a fill compare and write whole words without converting a channel.
namespace CanvasPixels {

constexpr QImage::Format LayerFormat = QImage::Format_RGBA8888;

constexpr uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
}
constexpr uint8_t Red(uint32_t p) { return uint8_t(p); }
constexpr uint8_t Green(uint32_t p) { return uint8_t(p >> 8); }
constexpr uint8_t Blue(uint32_t p) { return uint8_t(p >> 16); }
constexpr uint8_t Alpha(uint32_t p) { return uint8_t(p >> 24); }

// Opaque white: what a fill paints when the tap-to-colour memory asks for white.
constexpr uint32_t White = Pack(255, 255, 255, 255);
// Transparent white: a fresh colour layer, and what the eraser leaves behind.
constexpr uint32_t Clear = Pack(255, 255, 255, 0);

inline uint32_t FromColor(const QColor& c) {
  const QColor rgb = c.toRgb();
  return Pack(uint8_t(rgb.red()), uint8_t(rgb.green()), uint8_t(rgb.blue()), uint8_t(rgb.alpha()));
}
inline QColor ToColor(uint32_t p) { return QColor(Red(p), Green(p), Blue(p), Alpha(p)); }

// "RGBA(r, g, b, a)" with each channel from 0 to 1 and three decimals: the text by which the
// tap-to-colour memory names a region and a solid paint.
QString Text(uint32_t p);
QString Text(const QColor& c);

inline uint32_t* Row(QImage& image, int row) { return reinterpret_cast<uint32_t*>(image.scanLine(row)); }
inline const uint32_t* Row(const QImage& image, int row) {
  return reinterpret_cast<const uint32_t*>(image.constScanLine(row));
}

// Length of the run of `value` starting at p[0], at most n. Sixteen pixels are compared at a
// time with vector registers on every target GCC and Clang build for.
using Vector = uint32_t __attribute__((vector_size(16)));

inline Vector Load(const uint32_t* p) {
  Vector v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline bool IsZero(Vector v) {
  uint64_t lo, hi;
  std::memcpy(&lo, &v, 8);
  std::memcpy(&hi, reinterpret_cast<const char*>(&v) + 8, 8);
  return (lo | hi) == 0;
}

// Whether the 16 pixels at p all equal `value`.
inline bool BlockEquals(const uint32_t* p, uint32_t value) {
  const Vector v = {value, value, value, value};
  return IsZero(((Load(p) ^ v) | (Load(p + 4) ^ v)) | ((Load(p + 8) ^ v) | (Load(p + 12) ^ v)));
}

// Whether the 16 pixels at p equal the 16 at q.
inline bool SameBlock(const uint32_t* p, const uint32_t* q) {
  return IsZero(((Load(p) ^ Load(q)) | (Load(p + 4) ^ Load(q + 4))) |
                ((Load(p + 8) ^ Load(q + 8)) | (Load(p + 12) ^ Load(q + 12))));
}

inline void StoreBlock(uint32_t* p, uint32_t value) {
  const Vector v = {value, value, value, value};
  std::memcpy(p, &v, 16);
  std::memcpy(p + 4, &v, 16);
  std::memcpy(p + 8, &v, 16);
  std::memcpy(p + 12, &v, 16);
}

inline int RunLength(const uint32_t* p, int n, uint32_t value) {
  int i = 0;
  while (i + 16 <= n && BlockEquals(p + i, value)) i += 16;
  while (i < n && p[i] == value) ++i;
  return i;
}

// Whether p[0..n) all equal p[0].
inline bool Uniform(const uint32_t* p, int n) { return RunLength(p, n, p[0]) == n; }

// p[0..n) = value, with wide stores; a row span of a fill is painted through this.
inline void Fill(uint32_t* p, int n, uint32_t value) {
  int i = 0;
  for (; i + 16 <= n; i += 16) StoreBlock(p + i, value);
  for (; i < n; ++i) p[i] = value;
}

// to[0..n) = from[0..n) for buffers that do not overlap. Spans are short enough that a call to
// memcpy costs as much as the copy; this stays inline.
inline void Copy(uint32_t* __restrict to, const uint32_t* __restrict from, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const Vector a = Load(from + i), b = Load(from + i + 4), c = Load(from + i + 8), d = Load(from + i + 12);
    std::memcpy(to + i, &a, 16);
    std::memcpy(to + i + 4, &b, 16);
    std::memcpy(to + i + 8, &c, 16);
    std::memcpy(to + i + 12, &d, 16);
  }
  for (; i < n; ++i) to[i] = from[i];
}

// A layer of the given size filled with one pixel value, in the layer format.
QImage NewLayer(int width, int height, uint32_t fill = Clear);
// `image` in the layer format (a no-op share when it already is).
QImage ToLayerFormat(const QImage& image);

}  // namespace CanvasPixels

}  // namespace app

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

#include "engine/gfx/Color.h"
#include "engine/gfx/Color32.h"

namespace engine {

// How a texture is sampled when drawn larger or smaller than its pixels. Region maps use Point
// so that neighbouring region colours are never blended.
enum class FilterMode { Point, Bilinear };

// A picture held in memory as 8-bit RGBA pixels, always readable and writable. Pixel coordinates
// and pixel arrays count rows from the bottom row up, as the rest of the engine does; Image()
// gives the same pixels as a QImage (top row first) for display and encoding. Copies share their
// pixels until one of them is written.
class Texture {
 public:
  Texture() = default;  // a null texture: no pixels
  // Every pixel set to `fill`; a null texture when the size is not positive or too large.
  Texture(int width, int height, Color32 fill = {});
  explicit Texture(const QImage& image, FilterMode filter = FilterMode::Bilinear);

  // White with alpha 0 everywhere: the empty colour layer of a fresh page.
  static Texture NewWhiteTransparent(int width, int height);
  // PNG, JPEG or any format the image plugins read; none with the reason when it does not decode.
  static std::optional<Texture> Decode(const QByteArray& bytes, QString* error = nullptr);

  bool IsNull() const { return image.isNull(); }
  int Width() const { return image.width(); }
  int Height() const { return image.height(); }
  FilterMode Filter() const { return filter; }
  void SetFilter(FilterMode mode) { filter = mode; }

  // Outside the texture GetPixel32 gives transparent black and SetPixel32 does nothing.
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 colour);
  Color GetPixel(int x, int y) const { return Color::FromColor32(GetPixel32(x, y)); }
  void SetPixel(int x, int y, const Color& colour) { SetPixel32(x, y, colour.ToColor32()); }

  // Width × height pixels, row after row from the bottom row.
  std::vector<Color32> GetPixels32() const;
  // False, leaving the texture unchanged, when the array does not hold width × height pixels.
  bool SetPixels32(const std::vector<Color32>& pixels);

  // A copy scaled to the new size taking the nearest source pixel, so no new colours appear.
  Texture Resized(int width, int height) const;

  // Empty when the texture is null or the encoder fails; the bytes it was decoded from when it
  // still holds their pixels.
  QByteArray EncodePng() const;
  // JPEG has no alpha: transparent pixels come out as their colour at full opacity.
  QByteArray EncodeJpeg(int quality = 75) const;

  const QImage& Image() const { return image; }

  // The PNG file this texture was decoded from, byte for byte; empty when it was made otherwise,
  // or once its pixels have been written. A texture written to disk unchanged is copied from
  // these bytes instead of being encoded again.
  const QByteArray& SourcePng() const { return sourcePng; }

 private:
  QImage image;  // always Format_RGBA8888
  QByteArray sourcePng;
  FilterMode filter = FilterMode::Bilinear;
};

}  // namespace engine

/*
 * Keeps a picture as a QImage whose rows run from the top, while the pixel methods count from the
 * bottom and so mirror y on the way to a scan line. Beside the pixels it may carry the PNG they
 * were decoded from. Decode attaches those bytes, both pixel setters drop them before writing, and
 * EncodePng returns them while they are there. A new method that writes to the image has to drop
 * them too, or EncodePng would return the old picture.
 */
#include "engine/gfx/Texture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>

namespace engine {
namespace {

// A quality of -1 leaves the choice to the format's writer. A failed write gives an empty array,
// not the part already written.
QByteArray Encode(const QImage& image, const char* format, int quality) {
  if (image.isNull()) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return bytes;
}

}  // namespace

Texture::Texture(int width, int height, Color32 fill) {
  if (width <= 0 || height <= 0) return;
  image = QImage(width, height, QImage::Format_RGBA8888);
  if (image.isNull()) return;
  // The format is not premultiplied, so a colour survives an alpha of 0: transparent white stays
  // white underneath.
  image.fill(QColor(fill.r, fill.g, fill.b, fill.a));
}

Texture::Texture(const QImage& source, FilterMode filterMode)
    : image(source.convertToFormat(QImage::Format_RGBA8888)), filter(filterMode) {}

Texture Texture::NewWhiteTransparent(int width, int height) {
  return Texture(width, height, Color32{255, 255, 255, 0});
}

std::optional<Texture> Texture::Decode(const QByteArray& bytes, QString* error) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Rotating by EXIF would change the pixel grid the sender meant; a texture is its pixels.
  reader.setAutoTransform(false);
  const QImage decoded = reader.read();
  if (decoded.isNull()) {
    if (error)
      *error = bytes.isEmpty() ? QStringLiteral("no image data")
                               : QStringLiteral("image does not decode: %1").arg(reader.errorString());
    return std::nullopt;
  }
  Texture texture(decoded);
  static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
  // Set after construction, since the constructor knows only pixels. Bytes of other formats are
  // not kept, so a decoded JPEG is encoded anew by EncodePng.
  if (bytes.startsWith(signature)) texture.sourcePng = bytes;
  return texture;
}

Color32 Texture::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return {};
  const uchar* p = image.constScanLine(Height() - 1 - y) + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  sourcePng.clear();
  // scanLine detaches shared pixels first, so copies of this texture keep the old colour.
  uchar* p = image.scanLine(Height() - 1 - y) + 4 * x;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

std::vector<Color32> Texture::GetPixels32() const {
  std::vector<Color32> pixels(static_cast<size_t>(Width()) * static_cast<size_t>(Height()));
  const size_t rowBytes = static_cast<size_t>(Width()) * sizeof(Color32);
  for (int y = 0; y < Height(); ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * Width(),
                image.constScanLine(Height() - 1 - y), rowBytes);
  return pixels;
}

bool Texture::SetPixels32(const std::vector<Color32>& pixels) {
  // Without the null check an empty array would match a null texture's size of 0 and count as
  // written.
  if (IsNull() || pixels.size() != static_cast<size_t>(Width()) * static_cast<size_t>(Height()))
    return false;
  sourcePng.clear();
  const size_t rowBytes = static_cast<size_t>(Width()) * sizeof(Color32);
  for (int y = 0; y < Height(); ++y)
    std::memcpy(image.scanLine(Height() - 1 - y), pixels.data() + static_cast<size_t>(y) * Width(),
                rowBytes);
  return true;
}

Texture Texture::Resized(int width, int height) const {
  Texture out(width, height);
  // A null source gives a transparent black texture of the new size, with the default filter.
  if (IsNull() || out.IsNull()) return out;
  out.filter = filter;
  const int sw = Width(), sh = Height();
  // Both images are walked from the top, so no mirroring is needed. Four rows shrunk to two take
  // rows 1 and 3 (1 * 4 / 4 and 3 * 4 / 4); two rows grown to four take 0, 0, 1, 1. The result
  // stays below the source size because 2 * y + 1 is less than 2 * height.
  for (int y = 0; y < height; ++y) {
    // The source pixel whose area holds the centre of the destination pixel.
    const int sy = static_cast<int>((static_cast<qint64>(2 * y + 1) * sh) / (2 * height));
    const auto* src = reinterpret_cast<const Color32*>(image.constScanLine(sy));
    auto* dst = reinterpret_cast<Color32*>(out.image.scanLine(y));
    for (int x = 0; x < width; ++x)
      dst[x] = src[(static_cast<qint64>(2 * x + 1) * sw) / (2 * width)];
  }
  return out;
}

QByteArray Texture::EncodePng() const {
  // The file it came from holds these very pixels: no need to encode them again.
  if (!sourcePng.isEmpty()) return sourcePng;
  return Encode(image, "png", -1);
}

QByteArray Texture::EncodeJpeg(int quality) const {
  // JPEG holds no alpha; dropping it here keeps each pixel's own colour.
  return Encode(image.convertToFormat(QImage::Format_RGB888), "jpeg", quality);
}

}  // namespace engine

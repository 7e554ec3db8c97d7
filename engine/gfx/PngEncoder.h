#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace engine {

// PNG encoding that favours speed over size, for pictures written while a person may be waiting
// on them (an artwork's colour layer and icon): libpng with one cheap row filter and a low zlib
// level, the rows handed over as they lie in memory. The result is an ordinary 8-bit PNG.
class PngEncoder {
 public:
  enum class Filter { None, Sub, Up, Paeth, All };
  // Rgba writes every picture with its alpha; AsImage writes a grey picture as grey and an opaque
  // one without alpha (line art and region maps, a third or a quarter of the bytes to deflate).
  enum class Channels { Rgba, AsImage };
  struct Settings {
    Filter filter = Filter::Up;
    int zlibLevel = 1;  // 0 (stored) to 9
    // Run-length matching only: flat areas, which a colouring is made of, compress about as
    // well as with the full search at a fraction of its cost.
    bool runLengthOnly = true;
    Channels channels = Channels::Rgba;
  };

  // Empty, with the reason, when the image is null or the encoder fails.
  static QByteArray Encode(const QImage& image, QString* error = nullptr);
  static QByteArray Encode(const QImage& image, const Settings& settings, QString* error = nullptr);
};

}  // namespace engine

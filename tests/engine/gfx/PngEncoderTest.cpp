/*
 * Encodes generated pictures with PngEncoder and decodes them again through Texture, expecting
 * identical pixels for each mix of input format, size and settings. A null image must give no
 * bytes and a reason.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "engine/gfx/PngEncoder.h"
#include "engine/gfx/Texture.h"

using namespace engine;

namespace {

// Noise with every alpha level, and flat runs between, as a colouring has both.
QImage Picture(int width, int height, QImage::Format format) {
  // The fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 random(11);
  QImage image(width, height, QImage::Format_RGBA8888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // A checkerboard of blocks 7 wide and 5 high: at (0, 0) the sum is 0 and the block is flat,
      // at (7, 0) it is 1 and the block is noise.
      const bool flat = (x / 7 + y / 5) % 2 == 0;
      image.setPixelColor(x, y, flat ? QColor(200, 40, 90, 255)
                                     : QColor(int(random() % 256), int(random() % 256), int(random() % 256),
                                              int(random() % 256)));
    }
  return image.convertToFormat(format);
}

// Every row filter and level decodes to exactly the pixels given, whatever the input format.
TEST(PngEncoder, EverySettingDecodesToTheSamePixels) {
  using F = PngEncoder::Filter;
  // The empty braces take the default settings; the zlib levels run from 0, which stores without
  // compressing, to 9, the strongest.
  const PngEncoder::Settings settings[] = {
      {}, {F::None, 0, false}, {F::Up, 1, true}, {F::Paeth, 6, false}, {F::All, 9, true}};
  for (const QImage::Format format : {QImage::Format_RGBA8888, QImage::Format_ARGB32, QImage::Format_RGB32}) {
    // A single pixel has no neighbour to the left or above for a row filter to use.
    for (const QSize size : {QSize(1, 1), QSize(37, 21), QSize(300, 2)}) {
      const QImage image = Picture(size.width(), size.height(), format);
      // Taken from the converted image, since RGB32 has already dropped the alpha of the noise.
      const QImage expected = image.convertToFormat(QImage::Format_RGBA8888);
      for (const PngEncoder::Settings& s : settings) {
        QString error;
        const QByteArray png = PngEncoder::Encode(image, s, &error);
        ASSERT_FALSE(png.isEmpty()) << error.toStdString();
        const std::optional<Texture> back = Texture::Decode(png, &error);
        ASSERT_TRUE(back) << error.toStdString();
        EXPECT_EQ(back->Image(), expected) << "format " << format << ", " << size.width() << "x" << size.height()
                                           << ", filter " << int(s.filter) << ", level " << s.zlibLevel;
      }
    }
  }
}

TEST(PngEncoder, ANullImageIsRefusedWithAReason) {
  QString error;
  EXPECT_TRUE(PngEncoder::Encode(QImage(), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace

/*
 * Checks Texture's pixel access, copying, encoding, decoding and resizing, and the rectangles
 * Sprite cuts from it. Much of it guards one convention: Texture and Sprite count rows from the
 * bottom, while QImage counts them from the top, so a missed or doubled flip shows up as swapped
 * colours. StripedImage() gives a small picture with a known colour in each row, and
 * NoiseTexture() gives repeatable random pixels for round trips.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
// Fully transparent yet coloured, so that a step which premultiplies by alpha would be caught
// losing the colour.
constexpr Color32 kClear{10, 20, 30, 0};

// Three rows as a QImage sees them: red on top, green in the middle, blue at the bottom.
QImage StripedImage() {
  QImage image(2, 3, QImage::Format_RGBA8888);
  image.fill(Qt::green);
  image.setPixelColor(0, 0, Qt::red);
  image.setPixelColor(1, 0, Qt::red);
  // Row 2 is the last row of the QImage and so row 0 of a Texture.
  image.setPixelColor(0, 2, Qt::blue);
  image.setPixelColor(1, 2, QColor(10, 20, 30, 0));
  return image;
}

Texture NoiseTexture(int width, int height) {
  // The seed is fixed, so two calls with the same size return the same pixels.
  std::mt19937 random(7);
  Texture texture(width, height);
  std::vector<Color32> pixels(static_cast<size_t>(width * height));
  for (Color32& p : pixels)
    p = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
         static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
  EXPECT_TRUE(texture.SetPixels32(pixels));
  return texture;
}

}  // namespace

TEST(Texture, NewWhiteTransparent) {
  const Texture texture = Texture::NewWhiteTransparent(4, 2);
  ASSERT_EQ(texture.Width(), 4);
  ASSERT_EQ(texture.Height(), 2);
  const std::vector<Color32> pixels = texture.GetPixels32();
  ASSERT_EQ(pixels.size(), 8u);
  for (const Color32& p : pixels) EXPECT_EQ(p, (Color32{255, 255, 255, 0}));
  // A zero or negative side gives a null texture.
  EXPECT_TRUE(Texture::NewWhiteTransparent(0, 5).IsNull());
  EXPECT_TRUE(Texture::NewWhiteTransparent(-1, 1).IsNull());
}

TEST(Texture, PixelsCountRowsFromTheBottom) {
  Texture texture(StripedImage());
  const std::vector<Color32> pixels = texture.GetPixels32();
  ASSERT_EQ(pixels.size(), 6u);
  // The index is y * width + x with y from the bottom: with width 2, entries 0 and 1 are the
  // bottom row, 2 and 3 the middle, 4 and 5 the top.
  EXPECT_EQ(pixels[0], kBlue);
  EXPECT_EQ(pixels[1], kClear);  // alpha 0 keeps its colour: pixels are not premultiplied
  EXPECT_EQ(pixels[2], kGreen);
  EXPECT_EQ(pixels[4], kRed);
  EXPECT_EQ(texture.GetPixel32(0, 2), kRed);
  EXPECT_EQ(texture.GetPixel32(1, 0), kClear);
  // Reading outside the texture yields a default Color32 instead of failing.
  EXPECT_EQ(texture.GetPixel32(2, 0), Color32{});
  EXPECT_EQ(texture.GetPixel32(0, -1), Color32{});

  texture.SetPixel32(1, 0, kRed);
  // Texture row 0 is image row 3 - 1 - 0 = 2.
  EXPECT_EQ(texture.Image().pixelColor(1, 2), QColor(Qt::red));
  texture.SetPixel32(5, 5, kRed);  // outside: ignored

  // Reversing the whole list turns the picture by half a turn, so both row and column order are
  // tested. The list was read before the write above and does not hold that red pixel.
  std::vector<Color32> flipped(pixels.rbegin(), pixels.rend());
  ASSERT_TRUE(texture.SetPixels32(flipped));
  EXPECT_EQ(texture.GetPixels32(), flipped);
  // Six pixels are needed; a list of five is refused and the texture keeps what it had.
  EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(5)));
  EXPECT_EQ(texture.GetPixels32(), flipped);
}

TEST(Texture, CopiesDoNotShareWrites) {
  Texture original(3, 3, kGreen);
  Texture copy = original;
  // Writing to the copy must first detach it from any pixels it shares with the original.
  copy.SetPixel32(1, 1, kRed);
  EXPECT_EQ(original.GetPixel32(1, 1), kGreen);
  EXPECT_EQ(copy.GetPixel32(1, 1), kRed);
}

TEST(Texture, PngRoundTripKeepsEveryPixel) {
  const Texture texture = NoiseTexture(37, 21);
  const QByteArray png = texture.EncodePng();
  // The eight-byte signature that opens every PNG file.
  ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  QString error;
  const std::optional<Texture> back = Texture::Decode(png, &error);
  ASSERT_TRUE(back) << error.toStdString();
  EXPECT_EQ(back->GetPixels32(), texture.GetPixels32());
}

// A texture decoded from a PNG keeps the file's bytes until its pixels change, so it can be
// written out again without encoding; other files and written pixels keep none.
TEST(Texture, APngKeepsItsBytesUntilAPixelIsWritten) {
  const QByteArray png = NoiseTexture(5, 4).EncodePng();
  std::optional<Texture> decoded = Texture::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->SourcePng(), png);
  Texture copy = *decoded;
  // The filter governs sampling and is no part of the pixels, so the kept bytes still match.
  copy.SetFilter(FilterMode::Point);
  EXPECT_EQ(copy.SourcePng(), png);
  copy.SetPixel32(0, 0, kRed);
  EXPECT_TRUE(copy.SourcePng().isEmpty());
  EXPECT_EQ(decoded->SourcePng(), png);
  // Writing back equal pixels drops the bytes too: a write counts as a change without any
  // comparison.
  ASSERT_TRUE(decoded->SetPixels32(decoded->GetPixels32()));
  EXPECT_TRUE(decoded->SourcePng().isEmpty());
  EXPECT_TRUE(Texture::Decode(NoiseTexture(5, 4).EncodeJpeg())->SourcePng().isEmpty());
  EXPECT_TRUE(NoiseTexture(5, 4).SourcePng().isEmpty());
}

TEST(Texture, JpegRoundTripIsClose) {
  Texture texture(64, 48);
  // The gradients peak at 63 * 4 = 252 and 47 * 5 = 235, so neither wraps round in a byte. Smooth
  // colours keep the JPEG loss small.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      texture.SetPixel32(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                                128, 255});
  const QByteArray jpeg = texture.EncodeJpeg(95);
  ASSERT_TRUE(jpeg.startsWith("\xff\xd8"));
  const std::optional<Texture> back = Texture::Decode(jpeg);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Width(), 64);
  ASSERT_EQ(back->Height(), 48);
  int worst = 0;
  const auto a = texture.GetPixels32(), b = back->GetPixels32();
  for (size_t i = 0; i < a.size(); ++i) {
    // The bytes are promoted to int before the subtraction, so a negative difference reaches
    // std::abs intact.
    worst = std::max({worst, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g),
                      std::abs(a[i].b - b[i].b)});
    EXPECT_EQ(b[i].a, 255);
  }
  EXPECT_LE(worst, 8);
  // The bottom-left corner stays the bottom-left corner through encoding.
  EXPECT_LE(back->GetPixel32(0, 0).g, 8);
  // Green was 235 in the top row and 0 in the bottom one; a vertical flip would fail this check
  // and the one before.
  EXPECT_GE(back->GetPixel32(0, 47).g, 225);
}

TEST(Texture, UndecodableBytesGiveAnError) {
  const QByteArray png = NoiseTexture(8, 8).EncodePng();
  // Nothing, plain text, a PNG cut short and a bare signature followed by zeros. The first 40
  // bytes hold the signature (8) and the header chunk (25), so that one starts out valid but has
  // no pixel data.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("not an image"), png.left(40),
                                  QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(64, '\0')}) {
    QString error;
    EXPECT_FALSE(Texture::Decode(bytes, &error));
    EXPECT_FALSE(error.isEmpty());
  }
  EXPECT_TRUE(Texture().EncodePng().isEmpty());
}

TEST(Texture, NearestNeighbourResize) {
  Texture small(2, 2);
  small.SetPixels32({kRed, kGreen, kBlue, kClear});  // bottom row red, green; top row blue, clear
  small.SetFilter(FilterMode::Point);
  // Doubling both sides turns each source pixel into a 2x2 block; the filter mode carries over to
  // the result.
  const Texture big = small.Resized(4, 4);
  EXPECT_EQ(big.Filter(), FilterMode::Point);
  const std::vector<Color32> expected = {kRed,  kRed,  kGreen, kGreen, kRed,  kRed,  kGreen, kGreen,
                                         kBlue, kBlue, kClear, kClear, kBlue, kBlue, kClear, kClear};
  EXPECT_EQ(big.GetPixels32(), expected);

  const Texture noise = NoiseTexture(9, 7);
  const Texture shrunk = noise.Resized(3, 2);
  // Samples are taken at pixel centres: column 0 reads 0.5 * 9 / 3 = 1.5, so 1, and row 0 reads
  // 0.5 * 7 / 2 = 1.75, so 1.
  EXPECT_EQ(shrunk.GetPixel32(0, 0), noise.GetPixel32(1, 1));
  // Likewise 2.5 * 3 = 7.5 gives column 7 and 1.5 * 3.5 = 5.25 gives row 5.
  EXPECT_EQ(shrunk.GetPixel32(2, 1), noise.GetPixel32(7, 5));
  EXPECT_TRUE(noise.Resized(0, 3).IsNull());
}

TEST(Sprite, RectangleAndPivot) {
  const Texture texture(StripedImage());
  const Sprite whole = Sprite::WholeTexture(texture);
  EXPECT_EQ(whole.Rect(), QRectF(0, 0, 2, 3));
  // The pivot is a fraction of the rectangle, and the middle is the default.
  EXPECT_EQ(whole.Pivot(), QPointF(0.5, 0.5));

  // The bottom row, from the texture's bottom-left corner, pivoted at its corner.
  const Sprite bottom(texture, QRectF(0, 0, 2, 1), QPointF(0, 0));
  const QImage cut = bottom.ToImage();
  ASSERT_EQ(cut.size(), QSize(2, 1));
  // Blue proves that the cut took texture row 0, the lowest one; row 0 of the QImage would be red.
  EXPECT_EQ(cut.pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(bottom.Pivot(), QPointF(0, 0));

  // The rectangle is clipped to the 2x3 texture: from (1, 1) only 1 column and 2 rows remain. One
  // that lies wholly outside leaves a null sprite.
  EXPECT_EQ(Sprite(texture, QRectF(1, 1, 10, 10)).Rect(), QRectF(1, 1, 1, 2));
  EXPECT_TRUE(Sprite(texture, QRectF(5, 5, 1, 1)).IsNull());
  EXPECT_TRUE(Sprite::WholeTexture(Texture()).IsNull());
}

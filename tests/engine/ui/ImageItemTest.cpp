// A picture shown smaller than it is keeps its thin lines: it is reduced to the shown size in
// device pixels with an area filter instead of being sampled every few rows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/gfx/Texture.h"
#include "engine/ui/ImageItem.h"

using engine::ui::ImageItem;

TEST(ImageItemTest, APictureShownSmallerIsReducedWithoutLosingItsLines) {
  // Line art: a one-pixel black line every fourth row of a white 1024 square.
  QImage art(1024, 1024, QImage::Format_RGBA8888);
  art.fill(Qt::white);
  for (int y = 0; y < art.height(); y += 4)
    for (int x = 0; x < art.width(); ++x) art.setPixelColor(x, y, Qt::black);
  ImageItem item;
  item.SetTexture(engine::Texture(art, engine::FilterMode::Bilinear));

  const QImage shown = item.ShownAt(QSize(160, 160));
  ASSERT_EQ(shown.size(), QSize(160, 160));
  // Each row of the reduced picture covers black and white rows alike: all of them are grey.
  for (int y = 0; y < shown.height(); ++y) {
    const int grey = qGray(shown.pixel(80, y));
    EXPECT_GT(grey, 140) << "row " << y;
    EXPECT_LT(grey, 240) << "row " << y;
  }
  EXPECT_EQ(item.ShownAt(QSize(160, 160)).cacheKey(), shown.cacheKey()) << "reduced once per size";
  // A picture no larger than it is shown is drawn as it is: nothing is made up by enlarging.
  EXPECT_EQ(item.ShownAt(QSize(2048, 2048)).size(), art.size());
}

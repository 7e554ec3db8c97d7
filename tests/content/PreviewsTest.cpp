/*
 * Checks the pictures derived from line art: coloured versions, previews, thumbnails, overlays,
 * banners and avatars. Colouring starts from generated art and its region map, and is verified
 * pixel by pixel against the palette. The others are checked by size, by a few telling pixels, or
 * by making the same picture twice and comparing.
 */
#include "content/ArtworkPreviews.h"
#include "content/LineArtGenerator.h"
#include "content/PaletteAssets.h"
#include "content/PromoArt.h"
#include "content/RegionMap.h"

#include <QSet>

#include <gtest/gtest.h>

#include <map>

using namespace content;

TEST(ColourIt, PaintsEachRegionInOnePaletteColourUnderTheLines) {
    const LineArt art = GenerateLineArt(MotifFamily::Flower, 1, 256);
    RegionMapOptions options;
    // Same edge as the art, so that a pixel of the map and a pixel of the drawing at the same x
    // and y belong together.
    options.canvasEdge = 256;
    QString error;
    const auto map = BuildRegionMap(art.image, &error, options);
    ASSERT_TRUE(map);
    const QList<QColor> palette = SolidPalettes().first().colours;
    const auto coloured = ColourIt(art.image, map->image, palette, 3, &error);
    ASSERT_TRUE(coloured) << error.toStdString();
    ASSERT_EQ(coloured->size(), map->image.size());
    QSet<QRgb> allowed;
    for (const QColor& c : palette) allowed.insert(c.rgb());
    std::map<QRgb, QRgb> colourOfRegion;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            if (qGray(art.image.pixel(x, y)) != 255) continue;  // only paper shows the fill unaltered
            const QRgb region = map->image.pixel(x, y);
            const QRgb colour = coloured->pixel(x, y);
            // The corner pixel stands for the background, whose tint need not be a palette colour.
            if (region == map->image.pixel(0, 0)) continue;  // the background gets a pale tint
            EXPECT_TRUE(allowed.contains(colour));
            // The first pixel seen of a region records its colour; emplace leaves an existing
            // entry alone, so later pixels are compared with that first one.
            const auto [it, fresh] = colourOfRegion.emplace(region, colour);
            if (!fresh) {
                EXPECT_EQ(it->second, colour);
            }
        }
    // Makes sure the loop really saw several regions; if every pixel had been skipped, its checks
    // would have passed without testing anything.
    EXPECT_GT(colourOfRegion.size(), 5u);
    EXPECT_EQ(*ColourIt(art.image, map->image, palette, 3, &error), *coloured);
    // Only the seed differs from the call above, so it has to influence the choice of colours.
    EXPECT_NE(*ColourIt(art.image, map->image, palette, 4, &error), *coloured);
    // An empty palette and a null map must both be refused with an empty result.
    EXPECT_FALSE(ColourIt(art.image, map->image, {}, 3, &error));
    EXPECT_FALSE(ColourIt(art.image, QImage(), palette, 3, &error));
}

TEST(Previews, ComeInThreeSizesAndNeverEnlarge) {
    QImage artwork(2048, 2048, QImage::Format_RGB32);
    artwork.fill(Qt::red);
    const ArtworkPreviews big = MakeArtworkPreviews(artwork);
    EXPECT_EQ(big.small.size(), QSize(kSmallPreviewEdge, kSmallPreviewEdge));
    EXPECT_EQ(big.large.size(), QSize(kLargePreviewEdge, kLargePreviewEdge));
    EXPECT_EQ(big.fallback.size(), QSize(kFallbackPreviewEdge, kFallbackPreviewEdge));
    // Smaller than the limits, so both previews must keep 300 x 200 instead of being scaled up.
    const ArtworkPreviews tiny = MakeArtworkPreviews(artwork.scaled(300, 200));
    EXPECT_EQ(tiny.large.size(), QSize(300, 200));
    EXPECT_EQ(tiny.small.size(), QSize(300, 200));
    const QImage thumb = MakeThumbnail(artwork.scaled(400, 100));
    EXPECT_EQ(thumb.size(), QSize(kThumbnailEdge, kThumbnailEdge));
    // A 4:1 picture fitted into a square fills only a quarter of its height, which leaves row 10
    // to the padding. The artwork is solid red, so white can only come from there.
    EXPECT_EQ(thumb.pixel(256, 10), qRgb(255, 255, 255));  // padded on white
    const QImage overlay = MakeLineOverlay(GenerateLineArt(MotifFamily::Mandala, 1, 64).image);
    EXPECT_TRUE(overlay.hasAlphaChannel());
    // The bottom left corner is bare paper, which has to become fully transparent for the colours
    // below to show through.
    EXPECT_EQ(qAlpha(overlay.pixel(0, 63)), 0);
}

TEST(PromoArt, BannersAndAvatarsAreDeterministicAndNotBlank) {
    BannerSpec request;
    request.title = "New mandalas every week";
    request.subtitle = "Relax and colour";
    request.seed = 4;
    const QImage banner = MakeHouseAdBanner(request);
    EXPECT_EQ(banner.size(), QSize(1200, 300));
    EXPECT_EQ(MakeHouseAdBanner(request), banner);
    const QImage avatar = MakeAvatar("Ada Lovelace", 1);
    EXPECT_EQ(avatar.size(), QSize(256, 256));
    EXPECT_EQ(MakeAvatar("Ada Lovelace", 1), avatar);
    EXPECT_NE(MakeAvatar("Grace Hopper", 1), avatar);
    // An empty name is valid input and still has to give a picture.
    EXPECT_FALSE(MakeAvatar("", 0).isNull());
    for (const QImage& image : {banner, avatar}) {
        QSet<QRgb> colours;
        // Every third pixel in both directions is enough: the banner still gives 400 x 100
        // samples, and a blank image would yield a single colour.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 50);
    }
}

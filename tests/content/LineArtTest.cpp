/*
 * Checks the line art generator over all motif families: the same family, seed and size must give
 * the same picture and name, and another seed must change both. Pixel counts then tell a real
 * antialiased drawing from a blank or solid one.
 */
#include "content/LineArtGenerator.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace content;

TEST(LineArt, EveryFamilyDrawsAnAntialiasedNamedPictureTheSameWayEveryTime) {
    EXPECT_GE(AllMotifFamilies().size(), 6);
    QSet<QString> categoryNames;
    for (MotifFamily family : AllMotifFamilies()) {
        SCOPED_TRACE(MotifFamilyName(family).toStdString());
        categoryNames.insert(MotifFamilyName(family));
        const LineArt a = GenerateLineArt(family, 7, 256);
        const LineArt b = GenerateLineArt(family, 7, 256);
        const LineArt other = GenerateLineArt(family, 8, 256);
        EXPECT_FALSE(a.name.isEmpty());
        EXPECT_EQ(a.image.size(), QSize(256, 256));
        EXPECT_EQ(a.image, b.image);
        EXPECT_EQ(a.name, b.name);
        EXPECT_NE(a.image, other.image);
        EXPECT_NE(a.name, other.name);
        int ink = 0, grey = 0, paper = 0;
        for (int y = 0; y < 256; ++y) {
            // The image is read as one grey byte per pixel, so x indexes the row directly.
            const uchar* row = a.image.constScanLine(y);
            for (int x = 0; x < 256; ++x) {
                if (row[x] < 40) ++ink;
                else if (row[x] > 215) ++paper;
                else ++grey;
            }
        }
        // Mostly paper, clearly inked, with the soft edges of antialiasing.
        EXPECT_GT(paper, 256 * 256 / 2);
        // Of 65536 pixels, more than 1310 must be ink, which a blank or nearly blank sheet fails.
        EXPECT_GT(ink, 256 * 256 / 50);
        EXPECT_GT(grey, ink / 10);
    }
    EXPECT_EQ(categoryNames.size(), AllMotifFamilies().size());
}

TEST(LineArt, NamesDoNotRepeatAcrossTheFirstTwelveSeeds) {
    for (MotifFamily family : AllMotifFamilies()) {
        QSet<QString> names;
        // Only the name matters here, so an edge of 16 pixels keeps the many drawings cheap.
        for (quint64 seed = 0; seed < 12; ++seed) names.insert(GenerateLineArt(family, seed, 16).name);
        EXPECT_EQ(names.size(), 12) << MotifFamilyName(family).toStdString();
    }
}

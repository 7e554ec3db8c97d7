/*
 * Checks two separate measurements of catalogue pictures: how much two of them look alike, and how
 * large the areas of a region map are. For likeness, generated line art is reduced to a thumbnail,
 * hashed both as it is and mirrored, and the two surveys are compared by distance. For areas, a
 * small map painted by hand goes through SurveyRegionMap, so that the expected counts follow from
 * the rectangles alone.
 */
#include "content/ArtworkPreviews.h"
#include "content/CatalogueSurvey.h"
#include "content/LineArtGenerator.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace content;

namespace {

// Sets only the two hashes; the area fields stay as constructed, so a result from here is no
// source for region counts.
PictureSurvey Hashed(const QImage& image) {
    PictureSurvey survey;
    survey.hash = PerceptualHash(image);
    survey.mirroredHash = PerceptualHash(image.mirrored(true, false));
    return survey;
}

}  // namespace

TEST(CatalogueSurvey, MirroredAndRescaledCopiesAreTheSamePictureAndOtherMotifsAreNot) {
    const QImage cat = MakeThumbnail(GenerateLineArt(MotifFamily::Animal, 0, 512).image);
    const QImage owl = MakeThumbnail(GenerateLineArt(MotifFamily::Animal, 1, 512).image);
    const PictureSurvey a = Hashed(cat);
    // Mirroring exchanges the two hashes: the copy's mirroredHash is the original's hash, which
    // lets the distance come out as exactly 0.
    EXPECT_EQ(PictureDistance(a, Hashed(cat.mirrored(true, false))), 0);
    EXPECT_LE(PictureDistance(a, Hashed(cat.scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))), 12);
    EXPECT_GT(PictureDistance(a, Hashed(owl)), 40);
}

TEST(CatalogueSurvey, CountsAreasOfFingerSizeAtPhoneWidthAndTheSmallestArea) {
    // At 1080 pixels, twice the phone's width, a finger covers 96 x 96 pixels of the map.
    QImage map(1080, 1080, QImage::Format_RGB32);
    map.fill(qRgb(10, 20, 30));
    QPainter p(&map);
    p.fillRect(0, 0, 96, 96, qRgb(1, 2, 3));    // just a finger
    // 96 x 95 is 9120 pixels against the 9216 of a full finger, so the limit is pinned from both
    // sides.
    p.fillRect(200, 0, 96, 95, qRgb(4, 5, 6));  // a row short of one
    p.fillRect(400, 0, 7, 7, qRgb(7, 8, 9));    // a speck of 49 pixels
    p.end();
    const PictureSurvey survey = SurveyRegionMap(map);
    EXPECT_EQ(survey.regions, 4);
    EXPECT_EQ(survey.fingerAreas, 2);  // the square and the background
    EXPECT_EQ(survey.smallestArea, 49);
}

TEST(CatalogueSurvey, NoTwoPicturesOfTheVehiclesOrGeometricCategoryLookAlike) {
    for (MotifFamily family : {MotifFamily::Vehicle, MotifFamily::Geometric}) {
        QList<PictureSurvey> pictures;
        for (quint64 seed = 0; seed < 24; ++seed)
            pictures << Hashed(MakeThumbnail(GenerateLineArt(family, seed, 512).image));
        // Starting j at i + 1 compares each pair once and no picture with itself: 24 pictures give
        // 276 pairs per family.
        for (int i = 0; i < pictures.size(); ++i)
            for (int j = i + 1; j < pictures.size(); ++j)
                EXPECT_GT(PictureDistance(pictures[i], pictures[j]), kAlikeBits)
                    << MotifFamilyName(family).toStdString() << " " << i << " ~ " << j;
    }
}

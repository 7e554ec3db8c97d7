#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// Measures a finished sample catalogue: how alike the pictures of each category are (a perceptual hash of each
// thumbnail, compared pairwise within the category), how many areas of each picture a finger can hit on a phone,
// how small its smallest area is; and draws one contact sheet per category.
namespace content {

// A phone shows the canvas this many pixels wide; an area of finger size there covers a square of this many pixels.
inline constexpr int kPhoneCanvasWidth = 540;
inline constexpr int kFingerSquare = 48;

// 256-bit DCT hash of the picture's 64 x 64 grey miniature: bit k tells whether the k-th of the 16 x 16 lowest
// frequencies (the constant term left out) lies above their median. Alike pictures differ in few bits. Line art
// needs more than the usual 64 bits: with 8 x 8 frequencies, a picture's composition outweighs what it shows.
inline constexpr int kHashBits = 256;
using PictureHash = std::array<quint64, kHashBits / 64>;
// Two pictures this close or closer look alike: near-copies (the same motif in the same place, a shifted or
// re-stroked copy) score 32 to 46, different subjects well above 60.
inline constexpr int kAlikeBits = 56;
PictureHash PerceptualHash(const QImage& image);
int HashDistance(const PictureHash& a, const PictureHash& b);

struct PictureSurvey {
    QString name;
    int regions = 0;
    int fingerAreas = 0;   // areas covering at least kFingerSquare^2 pixels at kPhoneCanvasWidth
    int smallestArea = 0;  // pixels of the region map
    PictureHash hash{};
    PictureHash mirroredHash{};  // of the picture flipped left to right
};

struct CategorySurvey {
    QString name;
    QList<PictureSurvey> pictures;
    int closest = kHashBits;  // the smallest hash distance between two of its pictures
    QString closestPair;
    double meanDistance = 0;
};

// How unlike two surveyed pictures are: a mirrored copy counts as the same picture.
int PictureDistance(const PictureSurvey& a, const PictureSurvey& b);

// Region counts of one region map (one flat colour per area).
PictureSurvey SurveyRegionMap(const QImage& regionMap);

// Surveys the catalogue in dir (its catalogue.json); writes <sheetsDir>/<category>.png when sheetsDir is not empty.
std::optional<QList<CategorySurvey>> SurveyCatalogue(const QString& dir, const QString& sheetsDir, QString* error);

}  // namespace content

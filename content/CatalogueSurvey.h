#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// Measures a finished sample catalogue: how alike the pictures of each category are (a perceptual hash of each
// thumbnail, compared pairwise within the category), how many areas of each picture a finger can hit on a phone,
// how small its smallest area is; and draws one contact sheet per category.
namespace content {

// A phone shows the canvas this many pixels wide; an area of finger size there covers a square of this many pixels.
inline constexpr int kPhoneCanvasWidth = 540;
inline constexpr int kFingerSquare = 48;

struct PictureSurvey {
    QString name;
    int regions = 0;
    int fingerAreas = 0;   // areas covering at least kFingerSquare^2 pixels at kPhoneCanvasWidth
    int smallestArea = 0;  // pixels of the region map
    quint64 hash = 0;
};

struct CategorySurvey {
    QString name;
    QList<PictureSurvey> pictures;
    int closest = 64;  // the smallest hash distance between two of its pictures
    QString closestPair;
    double meanDistance = 0;
};

// 64-bit DCT hash of the picture's 32 x 32 grey miniature: bit k tells whether the k-th of the 8 x 8 lowest
// frequencies (the constant term left out) lies above their median. Alike pictures differ in few bits.
quint64 PerceptualHash(const QImage& image);
int HashDistance(quint64 a, quint64 b);

// Region counts of one region map (one flat colour per area).
PictureSurvey SurveyRegionMap(const QImage& regionMap);

// Surveys the catalogue in dir (its catalogue.json); writes <sheetsDir>/<category>.png when sheetsDir is not empty.
std::optional<QList<CategorySurvey>> SurveyCatalogue(const QString& dir, const QString& sheetsDir, QString* error);

}  // namespace content

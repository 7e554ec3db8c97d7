/*
 * Turns a catalogue into figures on how alike the pictures of each category are and how easily a
 * finger hits their areas. SurveyCatalogue drives the rest: for each picture in catalogue.json,
 * SurveyRegionMap counts areas on the region map and PerceptualHash reduces the thumbnail and its
 * mirror image to bit patterns. PictureDistance then compares those patterns pairwise, and
 * ContactSheet draws the same thumbnails in the same order. The first picture that does not read
 * ends the survey without a partial result.
 */
#include "content/CatalogueSurvey.h"

#include "content/ImageFiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace content {

namespace {

constexpr int kSheetColumns = 6;
constexpr int kSheetCell = 240;
constexpr int kSheetCaption = 34;

QImage ContactSheet(const QString& title, const QList<QImage>& thumbnails, const QStringList& names) {
    // Rounds up to whole rows: 13 thumbnails give (13 + 5) / 6 = 2 full rows and a third. An empty
    // list gives none, and the sheet is the title strip alone.
    const int rows = int((thumbnails.size() + kSheetColumns - 1) / kSheetColumns);
    const int header = 70;
    QImage sheet(kSheetColumns * kSheetCell, header + rows * (kSheetCell + kSheetCaption), QImage::Format_RGB32);
    sheet.fill(QColor(0xf4, 0xef, 0xea));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.drawText(QRect(16, 0, sheet.width() - 32, header), Qt::AlignVCenter, title);
    font.setPixelSize(17);
    font.setBold(false);
    p.setFont(font);
    for (int i = 0; i < thumbnails.size(); ++i) {
        const int x = (i % kSheetColumns) * kSheetCell;
        const int y = header + (i / kSheetColumns) * (kSheetCell + kSheetCaption);
        p.drawImage(QRect(x + 8, y + 8, kSheetCell - 16, kSheetCell - 16), thumbnails[i]);
        p.drawText(QRect(x + 4, y + kSheetCell - 6, kSheetCell - 8, kSheetCaption), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("%1 %2").arg(i + 1).arg(names[i]));
    }
    return sheet;
}

}  // namespace

// The bits come from comparing cosine coefficients with their own median, so they follow the
// picture's structure: adding the same grey to every pixel moves only the constant term, which is
// not used.
PictureHash PerceptualHash(const QImage& image) {
    constexpr int n = 64;
    constexpr int k = 16;
    const QImage small = image.convertToFormat(QImage::Format_RGB32)
                             .scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<double> pixels(n * n);
    for (int y = 0; y < n; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < n; ++x) pixels[std::size_t(y * n + x)] = qGray(line[x]);
    }
    std::vector<double> cosines(k * n);
    for (int u = 0; u < k; ++u)
        for (int x = 0; x < n; ++x) cosines[std::size_t(u * n + x)] = std::cos((2 * x + 1) * u * M_PI / (2 * n));
    // Rows first, then columns: k * n * (n + k) products instead of k^2 * n^2.
    std::vector<double> rows(std::size_t(n * k));
    // With n = 64 and k = 16 this makes 81,920 products instead of 1,048,576. The first pass keeps
    // k sums per picture row, at y * k + u, and the second combines them down the columns.
    for (int y = 0; y < n; ++y)
        for (int u = 0; u < k; ++u) {
            double sum = 0;
            for (int x = 0; x < n; ++x) sum += pixels[std::size_t(y * n + x)] * cosines[std::size_t(u * n + x)];
            rows[std::size_t(y * k + u)] = sum;
        }
    std::vector<double> coefficients(std::size_t(k * k));
    for (int v = 0; v < k; ++v)
        for (int u = 0; u < k; ++u) {
            double sum = 0;
            for (int y = 0; y < n; ++y) sum += rows[std::size_t(y * k + u)] * cosines[std::size_t(v * n + y)];
            coefficients[std::size_t(v * k + u)] = sum;
        }
    // Skipping index 0 drops the constant term. That leaves 255 values, and nth_element puts their
    // exact median at index 127 without sorting the rest.
    std::vector<double> sorted(coefficients.begin() + 1, coefficients.end());
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    PictureHash hash{};
    // Bit 130, for example, is bit 2 of word 2 and stands for v = 8, u = 2. A coefficient equal to
    // the median leaves its bit clear, and bit 0 is clear in every hash.
    for (int bit = 1; bit < k * k; ++bit)
        if (coefficients[std::size_t(bit)] > median) hash[std::size_t(bit / 64)] |= quint64(1) << (bit % 64);
    return hash;
}

int HashDistance(const PictureHash& a, const PictureHash& b) {
    int bits = 0;
    for (std::size_t i = 0; i < a.size(); ++i) bits += std::popcount(a[i] ^ b[i]);
    return bits;
}

int PictureDistance(const PictureSurvey& a, const PictureSurvey& b) {
    return std::min(HashDistance(a.hash, b.hash), HashDistance(a.hash, b.mirroredHash));
}

PictureSurvey SurveyRegionMap(const QImage& regionMap) {
    // One 32-bit layout with a fixed alpha byte makes equal colours equal QRgb values, so they can
    // serve as keys.
    const QImage map = regionMap.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> areas;
    for (int y = 0; y < map.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(map.constScanLine(y));
        QRgb last = line[0];
        int run = 0;
        // Runs of one colour make the counting several times faster than a look-up per pixel.
        for (int x = 0; x < map.width(); ++x) {
            if (line[x] == last) {
                ++run;
                continue;
            }
            areas[last] += run;
            last = line[x];
            run = 1;
        }
        // The last run of a row is still open when the row ends. Without this, a row of a single
        // colour would not be counted at all.
        areas[last] += run;
    }
    // The finger square is given at phone width, so it is scaled to the map: a map 1080 wide has
    // scale 2, and an area needs 48 * 48 * 4 = 9216 pixels to count.
    const double scale = double(map.width()) / kPhoneCanvasWidth;
    const double finger = kFingerSquare * kFingerSquare * scale * scale;
    PictureSurvey survey;
    survey.regions = int(areas.size());
    survey.smallestArea = map.width() * map.height();
    for (int area : std::as_const(areas)) {
        if (area >= finger) ++survey.fingerAreas;
        survey.smallestArea = std::min(survey.smallestArea, area);
    }
    return survey;
}

std::optional<QList<CategorySurvey>> SurveyCatalogue(const QString& dirPath, const QString& sheetsDir,
                                                     QString* error) {
    const QDir dir(dirPath);
    QFile file(dir.filePath(QStringLiteral("catalogue.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No catalogue in %1").arg(dirPath);
        return std::nullopt;
    }
    if (!sheetsDir.isEmpty() && !QDir().mkpath(sheetsDir)) {
        if (error) *error = QStringLiteral("Cannot create %1").arg(sheetsDir);
        return std::nullopt;
    }
    QList<CategorySurvey> result;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    for (const QJsonValue& c : root.value("categories").toArray()) {
        CategorySurvey category;
        category.name = c["name"].toString();
        QList<QImage> thumbnails;
        QStringList names;
        for (const QJsonValue& p : c["pictures"].toArray()) {
            const QImage map(dir.filePath(p["regionMap"].toString()));
            const QImage thumbnail(dir.filePath(p["thumbnail"].toString()));
            if (map.isNull() || thumbnail.isNull()) {
                if (error) *error = QStringLiteral("%1 does not read").arg(p["name"].toString());
                return std::nullopt;
            }
            PictureSurvey picture = SurveyRegionMap(map);
            picture.name = p["name"].toString();
            picture.hash = PerceptualHash(thumbnail);
            picture.mirroredHash = PerceptualHash(thumbnail.mirrored(true, false));
            // The three lists grow in step, because ContactSheet pairs thumbnails and names by
            // index.
            category.pictures << picture;
            thumbnails << thumbnail;
            names << picture.name;
        }
        long long sum = 0;
        int pairs = 0;
        for (int i = 0; i < category.pictures.size(); ++i) {
            for (int j = i + 1; j < category.pictures.size(); ++j) {
                const int d = PictureDistance(category.pictures[i], category.pictures[j]);
                sum += d;
                ++pairs;
                // Strictly less, so the first of several equally close pairs is kept. The numbers
                // in the text start at 1, as the captions on the contact sheet do.
                if (d < category.closest) {
                    category.closest = d;
                    category.closestPair = QStringLiteral("%1 (%2) ~ %3 (%4)")
                                               .arg(category.pictures[i].name).arg(i + 1)
                                               .arg(category.pictures[j].name).arg(j + 1);
                }
            }
        }
        // Twelve pictures make 66 pairs. A category with fewer than two makes none: its mean is 0
        // and closest stays at kHashBits.
        category.meanDistance = pairs ? double(sum) / pairs : 0;
        if (!sheetsDir.isEmpty()) {
            QString slug = category.name.toLower();
            // Each run of other characters becomes one dash, so "Under the Sea" is saved as
            // under-the-sea.png.
            slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
            const QString path = QDir(sheetsDir).filePath(slug + QStringLiteral(".png"));
            if (!SavePng(ContactSheet(category.name, thumbnails, names), path, error)) return std::nullopt;
        }
        result << category;
    }
    return result;
}

}  // namespace content

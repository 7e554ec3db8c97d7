#include "content/ImageFiles.h"
#include "content/LineArtGenerator.h"
#include "content/RegionMap.h"

#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using namespace content;

namespace {

// A frame with two circles inside it and a third inside the right one: five areas counting the paper outside.
QImage Fixture(QSize size, QColor ink, QColor paper = Qt::white, bool antialias = true) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    const double u = std::min(size.width(), size.height()) / 100.0;
    p.setPen(QPen(ink, 3 * u));
    p.setBrush(Qt::NoBrush);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    p.drawRect(QRectF(c.x() - 40 * u, c.y() - 40 * u, 80 * u, 80 * u));
    p.drawEllipse(c + QPointF(-20 * u, 0), 12 * u, 12 * u);
    p.drawEllipse(c + QPointF(18 * u, 0), 16 * u, 16 * u);
    p.drawEllipse(c + QPointF(18 * u, 0), 6 * u, 6 * u);
    return image;
}

RegionMap Build(const QImage& image, int edge = 256, int speck = kSpeckSize) {
    QString error;
    RegionMapOptions options;
    options.canvasEdge = edge;
    options.speckSize = speck;
    const auto map = BuildRegionMap(image, &error, options);
    EXPECT_TRUE(map.has_value()) << error.toStdString();
    return map ? *map : RegionMap{};
}

// Checks every promise a region map makes about the picture it was built from; returns the number of areas.
void ExpectSoundMap(const QImage& input, const RegionMap& map, int speckSize) {
    const QImage& m = map.image;
    const QImage canvas = FitToCanvas(input, m.width());
    const int w = m.width(), h = m.height();
    const auto at = [&](int x, int y) { return m.pixel(x, y); };
    const auto isLine = [&](int x, int y) { return InkOf(canvas.pixel(x, y)) >= map.lineThreshold; };

    // Each colour forms exactly one 4-connected area: colours are unique and areas connected.
    std::vector<int> component(std::size_t(w) * h, -1);
    std::map<QRgb, int> componentsOfColour;
    std::map<QRgb, int> visibleOfColour;
    int components = 0;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            ASSERT_EQ(qAlpha(at(x, y)), 255);
            if (at(x, y) == kNoArea) continue;  // the padding around a picture that is not square
            if (!isLine(x, y)) ++visibleOfColour[at(x, y)];
            if (component[std::size_t(y) * w + x] >= 0) continue;
            const QRgb colour = at(x, y);
            ++componentsOfColour[colour];
            stack = {QPoint(x, y)};
            component[std::size_t(y) * w + x] = components;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (QPoint q : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
                    int& c = component[std::size_t(q.y()) * w + q.x()];
                    if (c < 0 && at(q.x(), q.y()) == colour) {
                        c = components;
                        stack.push_back(q);
                    }
                }
            }
            ++components;
        }
    EXPECT_EQ(components, map.regionCount);
    for (const auto& [colour, count] : componentsOfColour) EXPECT_EQ(count, 1) << "colour " << std::hex << colour;

    // No speck survives (a picture that is a single area may be any size).
    if (map.regionCount > 1) {
        for (const auto& [colour, visible] : visibleOfColour) EXPECT_GE(visible, speckSize);
    }

    // Every connected run of line pixels is shared only among the areas it touches.
    std::vector<char> seen(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!isLine(x, y) || seen[std::size_t(y) * w + x]) continue;
            std::set<QRgb> assigned, touching;
            stack = {QPoint(x, y)};
            seen[std::size_t(y) * w + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                assigned.insert(at(p.x(), p.y()));
                for (QPoint q : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
                    if (!isLine(q.x(), q.y())) {
                        touching.insert(at(q.x(), q.y()));
                    } else if (!seen[std::size_t(q.y()) * w + q.x()]) {
                        seen[std::size_t(q.y()) * w + q.x()] = 1;
                        stack.push_back(q);
                    }
                }
            }
            if (touching.empty()) continue;  // a picture that is all ink has nothing to touch
            for (QRgb colour : assigned) EXPECT_TRUE(touching.count(colour)) << "line at " << x << "," << y;
        }
}

}  // namespace

TEST(RegionMap, GeneratedPicturesOfEveryFamilyGiveSoundMaps) {
    for (MotifFamily family : AllMotifFamilies()) {
        SCOPED_TRACE(MotifFamilyName(family).toStdString());
        const LineArt art = GenerateLineArt(family, 2, 384);
        const RegionMap map = Build(art.image, 384);
        EXPECT_GT(map.regionCount, 10);
        ExpectSoundMap(art.image, map, kSpeckSize);
    }
}

TEST(RegionMap, IsDeterministicAndColoursAreUniqueOpaqueAndSpreadOut) {
    const QImage art = GenerateLineArt(MotifFamily::Mandala, 5, 320).image;
    const RegionMap a = Build(art, 320);
    const RegionMap b = Build(art, 320);
    EXPECT_EQ(a.image, b.image);
    QSet<QRgb> colours;
    for (int i = 0; i < 262144; ++i) {
        const QRgb c = RegionColour(i, 262144);
        EXPECT_NE(c & 0xFFFFFFu, 0xFFFFFFu);
        colours.insert(c);
    }
    EXPECT_EQ(colours.size(), 262144);
    // Past the spread-out range colours are still unique.
    QSet<QRgb> many;
    for (int i = 0; i < 300000; ++i) many.insert(RegionColour(i, 300000));
    EXPECT_EQ(many.size(), 300000);
}

TEST(RegionMap, AreasMeetUnderAntialiasedLinesWithoutHalo) {
    // One thick antialiased ring: two areas, each reaching the middle of the stroke.
    QImage ring(200, 200, QImage::Format_RGB32);
    ring.fill(Qt::white);
    {
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 20));
        p.drawEllipse(QPointF(100, 100), 60, 60);
    }
    const RegionMap map = Build(ring, 0);
    ASSERT_EQ(map.regionCount, 2);
    const QRgb inside = map.image.pixel(100, 100);
    const QRgb outside = map.image.pixel(0, 0);
    EXPECT_EQ(map.image.pixel(100 + 52, 100), inside);   // inner half of the stroke, its rim grey
    EXPECT_EQ(map.image.pixel(100 + 68, 100), outside);  // outer half
    EXPECT_EQ(map.image.pixel(100 + 49, 100), inside);   // the faint inner rim
}

TEST(RegionMap, SpecksJoinTheirLargestNeighbour) {
    // A tiny hole in a thick bar between a big and a small area: the hole must go to the big one.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.fillRect(QRect(120, 0, 30, 100), Qt::black);  // bar: left area 120 wide, right 50 wide
        p.fillRect(QRect(0, 0, 200, 4), Qt::black);
        p.fillRect(QRect(133, 40, 3, 3), Qt::white);  // 9-pixel hole in the bar
    }
    const RegionMap map = Build(image, 0, 40);
    EXPECT_EQ(map.regionCount, 2);
    EXPECT_EQ(map.image.pixel(134, 41), map.image.pixel(10, 50));
    ExpectSoundMap(image, map, 40);
    // With specks allowed it stays an area of its own.
    EXPECT_EQ(Build(image, 0, 0).regionCount, 3);
}

TEST(RegionMap, AwkwardInputs) {
    QImage transparent = Fixture({300, 300}, Qt::black, Qt::transparent);
    QImage jpegNoisy;
    {
        QString error;
        jpegNoisy = *DecodeImage(EncodeJpeg(Fixture({300, 300}, Qt::black), 35), &error);
    }
    QImage lowAlphaLines(300, 300, QImage::Format_ARGB32);
    lowAlphaLines.fill(Qt::transparent);
    {
        // Lines drawn as half-transparent black on nothing: they read as mid grey once on paper.
        QPainter p(&lowAlphaLines);
        p.setOpacity(0.6);
        p.drawImage(0, 0, Fixture({300, 300}, Qt::black, Qt::transparent));
    }
    QImage black(50, 50, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage white(50, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);

    struct Case {
        const char* name;
        QImage image;
        int regions;
        int edge = 256;
    };
    const std::vector<Case> cases = {
        {"all white", white, 1},
        {"all black", black, 1},
        {"1x1", dot, 1},
        {"grey antialiased lines", Fixture({300, 300}, QColor(150, 150, 150)), 5},
        {"light grey lines", Fixture({300, 300}, QColor(185, 185, 185)), 5},
        {"red lines", Fixture({300, 300}, QColor(220, 30, 30)), 5},
        {"yellow lines", Fixture({300, 300}, QColor(250, 220, 0)), 5},
        {"transparent background", transparent, 5},
        {"half-transparent lines", lowAlphaLines, 5},
        {"JPEG noise", jpegNoisy, 5},
        {"aliased lines", Fixture({300, 300}, Qt::black, Qt::white, false), 5},
        // Wide and short: fitted with white bands above and below.
        {"wide", Fixture({600, 150}, Qt::black), 5, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegionMap map = Build(c.image, c.edge);
        EXPECT_EQ(map.image.size(), QSize(c.edge, c.edge));
        EXPECT_EQ(map.regionCount, c.regions);
        ExpectSoundMap(c.image, map, kSpeckSize);
    }
}

TEST(RegionMap, LargeInputIsFittedIntoTheCanvas) {
    const QImage huge = Fixture({8000, 6000}, Qt::black);
    const RegionMap map = Build(huge, kCanvasEdge);
    EXPECT_EQ(map.image.size(), QSize(kCanvasEdge, kCanvasEdge));
    EXPECT_EQ(map.regionCount, 5);
    // The white padding above and below belongs to no area; the paper around the drawn frame is an area.
    EXPECT_EQ(map.image.pixel(1024, 5), kNoArea);
    EXPECT_EQ(map.image.pixel(1024, 2040), kNoArea);
    EXPECT_NE(map.image.pixel(5, 1024), kNoArea);
}

TEST(RegionMap, RefusesWhatIsNoImage) {
    QString error;
    EXPECT_FALSE(BuildRegionMap(QImage(), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(DecodeImage(QByteArray("definitely not a picture"), &error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

QImage Paper(QSize size, QColor paper = Qt::white) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(paper);
    return image;
}

// Lines at the thirds of the picture, reaching its edges: nine cells, those along the border open to it.
QImage ThirdsGrid(QSize size, QColor ink, qreal width) {
    QImage image = Paper(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, width));
    for (int k = 1; k <= 2; ++k) {
        const qreal x = size.width() * k / 3.0, y = size.height() * k / 3.0;
        p.drawLine(QPointF(x, -5), QPointF(x, size.height() + 5));
        p.drawLine(QPointF(-5, y), QPointF(size.width() + 5, y));
    }
    return image;
}

// A circle crossed by a line through its middle: four areas.
QImage CrossedCircle(QSize size, QColor ink, qreal width, bool antialias = true) {
    QImage image = Paper(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, antialias);
    p.setPen(QPen(ink, width));
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    const qreal r = std::min(size.width(), size.height()) * 0.3;
    p.drawEllipse(c, r, r);
    p.drawLine(QPointF(0, c.y() + 0.5), QPointF(size.width(), c.y() + 0.5));
    return image;
}

// Paper with grain: every pixel a little darker by a fixed pseudo-random amount.
QImage Grainy(QImage image, int depth) {
    std::uint32_t state = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int d = int((state >> 24) % std::uint32_t(depth + 1));
            row[x] = qRgb(std::max(qRed(row[x]) - d, 0), std::max(qGreen(row[x]) - d, 0), std::max(qBlue(row[x]) - d, 0));
        }
    }
    return image;
}

// Paper lit unevenly, as on a phone photo of a page: darker towards the right, by up to depth levels.
QImage Shaded(QImage image, int depth) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = depth * x / image.width();
            row[x] = qRgb(std::max(qRed(row[x]) - d, 0), std::max(qGreen(row[x]) - d, 0), std::max(qBlue(row[x]) - d, 0));
        }
    }
    return image;
}

QImage ThroughJpeg(const QImage& image, int quality) {
    QString error;
    return *DecodeImage(EncodeJpeg(image, quality), &error);
}

}  // namespace

TEST(RegionMap, PictureEdgeClosesAreasAndFaintThinLinesSplitThem) {
    const QColor faint(200, 200, 200);
    struct Case {
        const char* name;
        QImage image;
        int regions;
        int edge = 1024;
    };
    const std::vector<Case> cases = {
        {"grid to the edges, wide", ThirdsGrid({800, 600}, Qt::black, 3), 9},
        {"grid to the edges, tall", ThirdsGrid({450, 800}, Qt::black, 3), 9},
        {"grid to the edges, a strip", ThirdsGrid({900, 120}, Qt::black, 2), 9},
        {"grid to the edges, square", ThirdsGrid({600, 600}, Qt::black, 3), 9},
        {"one line across a wide picture", [] {
             QImage image = Paper({800, 300});
             QPainter p(&image);
             p.setPen(QPen(Qt::black, 4));
             p.drawLine(400, 0, 400, 300);
             return image;
         }(), 2},
        {"faint thin circle and line", CrossedCircle({600, 600}, faint, 1), 4},
        {"faint thin aliased circle and line", CrossedCircle({600, 600}, faint, 1, false), 4},
        {"faint hairline grid at low resolution, scaled up", ThirdsGrid({240, 180}, faint, 1), 9},
        {"faint thin lines through JPEG", ThroughJpeg(CrossedCircle({600, 600}, faint, 1), 60), 4},
        {"faint thin lines on grainy paper", Grainy(CrossedCircle({600, 600}, QColor(170, 170, 170), 1.5), 24), 4},
        {"black lines on grainy paper", Grainy(Fixture({400, 400}, Qt::black), 30), 5},
        {"grey lines on shaded paper", Shaded(CrossedCircle({600, 450}, QColor(150, 150, 150), 2), 90), 4},
        {"grainy paper alone", Grainy(Paper({300, 200}), 30), 1},
        {"shaded paper alone", Shaded(Paper({300, 200}), 120), 1},
        {"black lines through strong JPEG", ThroughJpeg(ThirdsGrid({640, 480}, Qt::black, 2), 25), 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegionMap map = Build(c.image, c.edge);
        EXPECT_EQ(map.regionCount, c.regions);
        ExpectSoundMap(c.image, map, kSpeckSize);
    }
}

TEST(RegionMap, PaddingBelongsToNoAreaAndThePictureIsAreasToItsEdge) {
    // 800 x 600 fitted into 1024: the picture covers rows 128 to 895, padding above and below.
    const RegionMap map = Build(ThirdsGrid({800, 600}, Qt::black, 3), 1024);
    ASSERT_EQ(map.regionCount, 9);
    for (int y = 0; y < 1024; ++y) {
        const bool padding = y < 128 || y > 895;
        for (int x = 0; x < 1024; x += 7) {
            if ((map.image.pixel(x, y) == kNoArea) != padding) {
                ADD_FAILURE() << "pixel " << x << "," << y << (padding ? " of the padding is in an area" : " is in no area");
                return;
            }
        }
    }
}

/*
 * Tests the decision between photo and line art, and the conversion of photos into drawings that
 * can be coloured. The helpers paint artificial photos and sheets of line art, then add noise,
 * shading or JPEG loss, all repeatable. Photos go through PhotoLineArt and on into BuildRegionMap,
 * where the sizes of the resulting areas are measured. Line art, including a sample of each
 * generated family, only has to be recognised as no photo.
 */
#include "content/ImageFiles.h"
#include "content/LineArtGenerator.h"
#include "content/PhotoLineArt.h"
#include "content/RegionMap.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace content;

namespace {

// A fixed pseudo-random sequence, so every run sees the same pictures.
struct Noise {
    // Must not be zero: shifting and xoring zero gives zero again, and the sequence would stand
    // still.
    std::uint32_t state = 2463534242u;
    int Next(int depth) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Both ends are included: for depth 6 the remainder is 0 to 12, and the result -6 to 6. A
        // negative depth is not allowed for.
        return int(state % std::uint32_t(2 * depth + 1)) - depth;
    }
};

// Works on its own copy, in a 32-bit format because rows are read as QRgb. The noise restarts with
// each call, so images of equal size and depth get the same pattern.
QImage WithNoise(QImage image, int depth) {
    Noise noise;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One offset serves all three channels, so the noise changes brightness and, apart
            // from clamping at 0 and 255, not the balance of colours.
            const int d = noise.Next(depth);
            row[x] = qRgb(std::clamp(qRed(row[x]) + d, 0, 255), std::clamp(qGreen(row[x]) + d, 0, 255),
                          std::clamp(qBlue(row[x]) + d, 0, 255));
        }
    }
    return image;
}

// A landscape: a sky shading from blue to pale, a sun, clouds, hills, a house with a roof, door and windows, trees
// and a pond, lightly noisy as a camera makes it.
QImage Landscape() {
    QImage image(1200, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(40, 110, 200));
    sky.setColorAt(1, QColor(190, 220, 245));
    p.fillRect(image.rect(), sky);
    // Without a pen the shapes have no outlines: edges exist only where two colours meet, and the
    // converter has to find them there.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(QPointF(1000, 130), 70, 70);
    p.setBrush(QColor(245, 245, 250));
    p.drawEllipse(QRectF(150, 80, 260, 90));
    p.drawEllipse(QRectF(560, 140, 220, 70));
    p.setBrush(QColor(70, 140, 60));
    // Reaches past the left and bottom of the image, so only its upper arc shows, as a hill. The
    // next ellipse does the same on the right.
    p.drawEllipse(QRectF(-300, 380, 1000, 500));
    p.setBrush(QColor(120, 170, 70));
    p.drawEllipse(QRectF(450, 420, 1100, 500));
    p.setBrush(QColor(200, 60, 50));
    p.drawRect(QRectF(480, 420, 300, 220));
    p.setBrush(QColor(110, 60, 40));
    p.drawPolygon(QPolygonF({QPointF(450, 420), QPointF(630, 290), QPointF(810, 420)}));
    p.setBrush(QColor(80, 50, 30));
    p.drawRect(QRectF(600, 520, 70, 120));
    p.setBrush(QColor(250, 240, 160));
    p.drawRect(QRectF(510, 460, 70, 60));
    p.drawRect(QRectF(690, 460, 70, 60));
    for (int k = 0; k < 3; ++k) {
        p.setBrush(QColor(100, 70, 40));
        p.drawRect(QRectF(110 + k * 130, 520, 24, 110));
        // The crown is centred on its trunk, 110 + 24 / 2 = 122, and hides its top. Crowns are 120
        // wide at a spacing of 130, so 10 pixels of background stay between them.
        p.setBrush(QColor(30, 90 + 20 * k, 40));
        p.drawEllipse(QPointF(122 + k * 130, 480), 60, 80);
    }
    p.setBrush(QColor(60, 120, 190));
    p.drawEllipse(QRectF(850, 640, 300, 110));
    // The painter has to let go of the image before its pixels are changed directly.
    p.end();
    return WithNoise(image, 6);
}

// A patchwork of cloths: strong grain and weave inside each patch, edges between them, through JPEG.
QImage Patchwork() {
    QImage image(900, 900, QImage::Format_RGB32);
    const QColor cloth[] = {QColor(200, 60, 60),  QColor(60, 160, 80),   QColor(50, 90, 180),  QColor(220, 190, 60),
                            QColor(150, 80, 170), QColor(240, 140, 50),  QColor(90, 190, 200), QColor(120, 90, 60),
                            QColor(230, 120, 160), QColor(70, 70, 80)};
    Noise noise;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Patches of 180 pixels in staggered rows.
            const int band = y / 180;
            const int patch = (x + (band % 2) * 90) / 180;
            // Neighbours in a row differ, since their index moves by 7 modulo 10. Across rows a
            // cloth can continue: at x = 100, y = 100 gives band 0, patch 0, cloth 0, and y = 200
            // gives band 1, patch 1, (3 + 7) % 10 = 0 again, with no colour edge between them.
            const QColor c = cloth[(band * 3 + patch * 7) % 10];
            // The weave repeats about every 7 pixels and stays within 14 levels; with up to 22 of
            // grain, a pixel can be 36 levels off its cloth.
            const int weave = int(14 * std::sin(x * 0.9) * std::sin(y * 0.9)) + noise.Next(22);
            row[x] = qRgb(std::clamp(c.red() + weave, 0, 255), std::clamp(c.green() + weave, 0, 255),
                          std::clamp(c.blue() + weave, 0, 255));
        }
    }
    QString error;
    return *DecodeImage(EncodeJpeg(image, 70), &error);
}

// A head and shoulders before a shaded wall with a framed picture: hair, face, eyebrows, eyes, nose, mouth, ears, a
// collared shirt with a pocket and buttons.
QImage Portrait() {
    QImage image(600, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient wall(300, 300, 600);
    wall.setColorAt(0, QColor(170, 180, 200));
    wall.setColorAt(1, QColor(80, 90, 120));
    p.fillRect(image.rect(), wall);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 110, 60));
    p.drawRect(QRectF(20, 40, 130, 170));
    p.setBrush(QColor(90, 160, 210));
    p.drawRect(QRectF(40, 60, 90, 130));
    p.setBrush(QColor(40, 90, 150));
    p.drawEllipse(QRectF(0, 600, 600, 500));
    p.setBrush(QColor(240, 240, 235));
    p.drawPolygon(QPolygonF({QPointF(200, 600), QPointF(300, 720), QPointF(400, 600)}));
    p.setBrush(QColor(30, 70, 120));
    p.drawRect(QRectF(380, 690, 90, 80));
    // Neck, ears and face share this colour and overlap, so they merge into one area without inner
    // edges. Drawn after the shirt, the neck also covers part of the collar.
    p.setBrush(QColor(225, 180, 150));
    p.drawRect(QRectF(245, 500, 110, 110));
    p.drawEllipse(QRectF(105, 290, 60, 110));
    p.drawEllipse(QRectF(435, 290, 60, 110));
    p.drawEllipse(QRectF(130, 150, 340, 400));
    p.setBrush(QColor(90, 55, 30));
    QPainterPath hair;
    hair.moveTo(120, 320);
    hair.cubicTo(90, 40, 510, 40, 480, 320);
    // The way back arches less than the way out: at x = 300 the hair runs from y = 110 down to
    // about 222, covering the top of the face, which starts at 150.
    hair.cubicTo(450, 190, 150, 190, 120, 320);
    p.drawPath(hair);
    for (int side = 0; side < 2; ++side) {
        // The eyes lie 85 pixels to either side of the face's middle at 300.
        const double x = side ? 385 : 215;
        p.setBrush(QColor(90, 55, 30));
        p.drawRect(QRectF(x - 50, 265, 100, 16));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(QPointF(x, 330), 55, 34);
        p.setBrush(QColor(60, 110, 60));
        p.drawEllipse(QPointF(x, 330), 24, 24);
    }
    p.setBrush(QColor(205, 150, 120));
    p.drawPolygon(QPolygonF({QPointF(300, 350), QPointF(260, 430), QPointF(340, 430)}));
    p.setBrush(QColor(190, 70, 80));
    p.drawEllipse(QRectF(225, 455, 150, 50));
    p.setBrush(QColor(230, 230, 230));
    // The buttons are 20 pixels wide, while a fingertip on this 800-pixel-high photo is 48 * 800 /
    // 540, about 71, on a side. They have to be dropped or merged on the way for the speck check
    // to hold.
    for (int k = 0; k < 3; ++k) p.drawEllipse(QPointF(300, 740 + k * 25), 10, 10);
    p.end();
    return WithNoise(image, 8);
}

QImage Paper(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A QImage made from a size has undefined content until it is filled.
    image.fill(Qt::white);
    return image;
}

QImage Shaded(QImage image, int depth) {
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Grows from 0 at the left edge to just under depth at the right: for depth 90 and
            // width 800 it is 45 in the middle and 89 in the last column.
            const int d = depth * x / image.width();
            row[x] = qRgb(std::max(qRed(row[x]) - d, 0), std::max(qGreen(row[x]) - d, 0), std::max(qBlue(row[x]) - d, 0));
        }
    }
    return image;
}

QImage Drawn(QSize size, QColor ink, qreal width) {
    QImage image = Paper(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, width));
    // A hundredth of the shorter side, so the motif fits sheets of any shape. For 800 x 600 it is
    // 6, and the frame runs from 60 to 540 both ways; only the slanted line uses the full width.
    const double u = std::min(size.width(), size.height()) / 100.0;
    p.drawRect(QRectF(10 * u, 10 * u, 80 * u, 80 * u));
    p.drawEllipse(QPointF(35 * u, 50 * u), 15 * u, 15 * u);
    p.drawEllipse(QPointF(65 * u, 50 * u), 15 * u, 20 * u);
    p.drawLine(QPointF(0, 30 * u), QPointF(size.width(), 70 * u));
    return image;
}

}  // namespace

TEST(PhotoLineArt, PhotosBecomeDrawingsOfAreasAFingerCanTap) {
    struct Case {
        const char* name;
        QImage photo;
    };
    const std::vector<Case> cases = {
        {"landscape with a gradient sky", Landscape()},
        {"noisy textured patchwork", Patchwork()},
        {"portrait", Portrait()},
    };
    // A fingertip's square on a canvas shown 540 pixels wide, in canvas pixels.
    const double finger = std::pow(48.0 * kCanvasEdge / 540, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoLineArt art(c.photo);
        EXPECT_TRUE(art.IsPhoto()) << art.Tone().paperShare << " " << art.Tone().solidShare;
        const QImage drawing = art.Draw();
        EXPECT_EQ(std::max(drawing.width(), drawing.height()), kCanvasEdge);
        QString error;
        RegionMapOptions options;
        // The map must use the pocket size of the object that made the drawing; with the default,
        // other areas could count as specks and the figures below would change.
        options.speckSize = art.PocketSize();
        const auto map = BuildRegionMap(drawing, &error, options);
        ASSERT_TRUE(map) << error.toStdString();
        // Too few areas would mean that the scene was lost, too many that grain and noise became
        // areas of their own.
        EXPECT_GE(map->regionCount, 12);
        EXPECT_LE(map->regionCount, 300);
        std::map<QRgb, int> size;
        for (int y = 0; y < map->image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(map->image.constScanLine(y));
            // Each region has its own colour in the map, so counting pixels by colour gives the
            // areas. Pixels of no area are left out, or they would count as one more region.
            for (int x = 0; x < map->image.width(); ++x)
                if (row[x] != kNoArea) ++size[row[x]];
        }
        int small = 0, specks = 0;
        for (const auto& [colour, pixels] : size) {
            // The limit is an area, not a side: on a canvas edge of 1080 it would be (48 * 2)
            // squared, 9216 pixels.
            small += pixels < finger;
            specks += pixels < finger / 2;
        }
        // Multiplying avoids a rounded division: at most a fifth may be small, so 40 regions allow
        // 8.
        EXPECT_LE(small * 5, map->regionCount) << small << " of " << map->regionCount << " under a fingertip";
        EXPECT_EQ(specks, 0);
        // Dark lines on white paper, nothing else.
        const QImage grey = drawing.convertToFormat(QImage::Format_Grayscale8);
        int paper = 0;
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x) paper += grey.constScanLine(y)[x] == 255;
        // Only pure 255 was counted, so a tint left on the paper would lower the share just as too
        // many lines would.
        EXPECT_GT(paper, grey.width() * grey.height() * 0.8);
    }
}

TEST(PhotoLineArt, LineArtOfEveryKindIsNoPhoto) {
    struct Case {
        std::string name;
        QImage image;
    };
    // The hard cases blur the difference on purpose: shading by 90 takes white paper from 255 down
    // to 166 at the right edge, so paper cannot be told by near-white values alone.
    std::vector<Case> cases = {
        {"black lines", Drawn({800, 600}, Qt::black, 4)},
        {"faint grey hairlines", Drawn({600, 600}, QColor(200, 200, 200), 1)},
        {"coloured lines", Drawn({700, 500}, QColor(200, 40, 160), 3)},
        {"grey lines on paper lit unevenly", Shaded(Drawn({800, 600}, QColor(90, 90, 90), 3), 90)},
        {"a noisy phone photo of a drawing", WithNoise(Shaded(Drawn({1600, 1200}, Qt::black, 6), 60), 10)},
        {"lines through strong JPEG", [] {
             QString error;
             return *DecodeImage(EncodeJpeg(Drawn({640, 480}, Qt::black, 2), 25), &error);
         }()},
    };
    // Taken from the full list, so a family added later is tested without a change here.
    for (MotifFamily family : AllMotifFamilies())
        cases.push_back({MotifFamilyName(family).toStdString(), GenerateLineArt(family, 3, 512).image});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoLineArt art(c.image);
        // The two measured shares are printed on failure to show how far off the decision was.
        EXPECT_FALSE(art.IsPhoto()) << art.Tone().paperShare << " " << art.Tone().solidShare;
    }
}

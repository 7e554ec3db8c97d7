/*
 * Writes the palette assets into a temporary folder and reads them back the way a consumer would,
 * starting from the JSON manifest and following its paths to the swatch images. The colours found
 * in the images are compared with the palette lists in code, so manifest, files and code have to
 * agree. Palettes are matched by position, which makes their order part of what is tested.
 */
#include "content/PaletteAssets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace content;

TEST(PaletteAssets, WritesTheTreeTheColouringScreenReads) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(WritePaletteAssets(dir.path(), &error)) << error.toStdString();
    QFile manifestFile(dir.filePath("Inkmoor/Palettes.json"));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    const QJsonArray variations = QJsonDocument::fromJson(manifestFile.readAll()).object()["variations"].toArray();
    // Unparsable JSON yields an empty array, so this assertion has to stop the test before the
    // entries are indexed.
    ASSERT_EQ(variations.size(), 4);
    EXPECT_EQ(variations[0]["type"].toString(), "SOLID");
    EXPECT_EQ(variations[1]["type"].toString(), "GRADIENT");
    EXPECT_EQ(variations[2]["type"].toString(), "TEXTURE");
    EXPECT_EQ(variations[3]["type"].toString(), "TEXTURE");
    EXPECT_TRUE(variations[3]["glitter"].toBool());

    const QJsonArray solids = variations[0]["palettes"].toArray();
    EXPECT_GE(solids.size(), 6);
    for (const QJsonValue& p : solids) {
        EXPECT_FALSE(p["name"].toString().isEmpty());
        EXPECT_EQ(p["colors"].toArray().size(), 12);
    }

    // Gradient thumbnails hold their keys exactly where the app samples them.
    const QList<GradientPalette> gradients = GradientPalettes();
    const QJsonArray gradientJson = variations[1]["palettes"].toArray();
    ASSERT_GE(gradientJson.size(), 4);
    for (int g = 0; g < gradientJson.size(); ++g) {
        const QDir folder(dir.filePath(gradientJson[g]["folder"].toString()));
        // The folder name ties entry g of the manifest to entry g of the list, on which the colour
        // checks below rely.
        EXPECT_EQ(gradientJson[g]["folder"].toString(), "Inkmoor/Gradients/" + gradients[g].name);
        const QJsonArray files = gradientJson[g]["swatches"].toArray();
        ASSERT_EQ(files.size(), 8);
        for (int i = 0; i < files.size(); ++i) {
            const QImage swatch(folder.filePath(files[i].toString()));
            ASSERT_FALSE(swatch.isNull());
            const int w = swatch.width(), y = swatch.height() / 2;
            // The three keys sit 10 pixels in from the left, in the middle and 10 pixels in from
            // the right; for a swatch 200 wide that is x = 10, 100 and 190. The comparison is
            // exact, so lossy storage or a shifted key would fail.
            EXPECT_EQ(swatch.pixelColor(10, y).rgb(), gradients[g].swatches[i][0].rgb());
            EXPECT_EQ(swatch.pixelColor(w / 2, y).rgb(), gradients[g].swatches[i][1].rgb());
            EXPECT_EQ(swatch.pixelColor(w - 10, y).rgb(), gradients[g].swatches[i][2].rgb());
        }
    }

    // Pattern and glitter thumbnails show their tint at pixelToReadColor, and their base pattern exists.
    const QList<PatternPalette> patterns = PatternPalettes();
    // Runs on across both texture variations, so PatternPalettes has to list the plain patterns
    // first and the glitter ones after them, in manifest order.
    int patternIndex = 0;
    for (int v = 2; v < 4; ++v) {
        const QJsonArray palettes = variations[v]["palettes"].toArray();
        // Variation 2 needs at least three palettes, the glitter variation at least one.
        EXPECT_GE(palettes.size(), v == 2 ? 3 : 1);
        for (const QJsonValue& p : palettes) {
            const PatternPalette& palette = patterns[patternIndex++];
            EXPECT_EQ(p["folder"].toString(), "Inkmoor/PatternThumbs/" + palette.name);
            EXPECT_EQ(p["basePattern"].toString(), "Inkmoor/BasePatterns/" + palette.baseTextureName + ".png");
            EXPECT_FALSE(QImage(dir.filePath(p["basePattern"].toString())).isNull());
            const QPoint read(p["pixelToReadColor"][0].toInt(), p["pixelToReadColor"][1].toInt());
            const QJsonArray files = p["swatches"].toArray();
            ASSERT_EQ(files.size(), 8);
            for (int i = 0; i < files.size(); ++i) {
                const QImage swatch(dir.filePath(p["folder"].toString() + "/" + files[i].toString()));
                ASSERT_FALSE(swatch.isNull());
                // Compares alpha as well as colour, unlike the gradient check.
                EXPECT_EQ(swatch.pixelColor(read).rgba(), palette.tints[i].rgba()) << palette.name.toStdString();
            }
        }
    }
    // Finds palettes that exist in code but were never written to the manifest; the loop alone
    // would not miss them.
    EXPECT_EQ(patternIndex, patterns.size());
}

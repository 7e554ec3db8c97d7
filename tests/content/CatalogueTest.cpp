/*
 * Runs EnsureSampleCatalogue on temporary folders and inspects both the returned categories and
 * the files on disk. The long test is one sequence in a shared folder: the first call builds, the
 * second must reuse what it finds, and the third must replace a file deleted in between. The check
 * of the default plan only does arithmetic on the options and draws nothing.
 */
#include "content/SampleCatalogue.h"

#include "content/LineArtGenerator.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace content;

namespace {

// The free category gets 3 pictures and the others 2, so swapping the two options would show in
// the size checks.
CatalogueOptions Small() {
    CatalogueOptions options;
    options.edge = 128;
    options.picturesPerCategory = 2;
    options.freePictures = 3;
    options.threads = 3;
    return options;
}

}  // namespace

TEST(SampleCatalogue, DefaultPlanIsLargeEnough) {
    const CatalogueOptions defaults;
    EXPECT_EQ(defaults.edge, 2048);
    // At least eight motif categories and "FREE", each of at least 24 pictures, 240 in all.
    const int families = int(AllMotifFamilies().size());
    EXPECT_GE(families, 8);
    EXPECT_GE(defaults.picturesPerCategory, 24);
    EXPECT_GE(defaults.freePictures, 24);
    // Not implied by the limits above: 8 families of 24 and 24 free pictures make only 216.
    EXPECT_GE(families * defaults.picturesPerCategory + defaults.freePictures, 240);
}

TEST(SampleCatalogue, GeneratesCategoriesInMenuOrderAndReusesACompleteRun) {
    QTemporaryDir dir;
    QString error;
    const auto first = EnsureSampleCatalogue(dir.path(), &error, Small());
    ASSERT_TRUE(first) << error.toStdString();
    ASSERT_GE(first->size(), 7);
    EXPECT_EQ(first->first().name, "FREE");
    EXPECT_EQ(first->first().pictures.size(), 3);
    QSet<QString> names;
    for (int i = 0; i < first->size(); ++i) {
        const CatalogueCategory& category = (*first)[i];
        EXPECT_EQ(category.position, i);
        if (i > 0) {
            EXPECT_EQ(category.pictures.size(), 2);
        }
        for (const CataloguePicture& picture : category.pictures) {
            names.insert(picture.name);
            EXPECT_EQ(QImage(picture.lineArtPath).size(), QSize(128, 128));
            EXPECT_EQ(QImage(picture.regionMapPath).size(), QSize(128, 128));
            EXPECT_FALSE(QImage(picture.thumbnailPath).isNull());
        }
    }
    // The set drops duplicates, so this total is reached only if names are unique across all
    // categories, not just within one.
    EXPECT_EQ(names.size(), 3 + AllMotifFamilies().size() * 2);

    // A second run reuses the files instead of drawing them again.
    const QString probe = first->first().pictures.first().lineArtPath;
    // Read before the second call, because an unchanged time afterwards is the evidence that the
    // file was not written again.
    const QDateTime written = QFileInfo(probe).lastModified();
    const auto second = EnsureSampleCatalogue(dir.path(), &error, Small());
    ASSERT_TRUE(second);
    EXPECT_EQ(QFileInfo(probe).lastModified(), written);
    EXPECT_EQ(second->size(), first->size());
    EXPECT_EQ(second->at(3).pictures.at(1).regionMapPath, first->at(3).pictures.at(1).regionMapPath);

    // A catalogue with a missing file is made again rather than handed out broken.
    ASSERT_TRUE(QFile::remove(first->at(2).pictures.at(0).regionMapPath));
    // The options must equal those of the earlier runs, so that the deleted map is the only reason
    // to generate anything.
    const auto third = EnsureSampleCatalogue(dir.path(), &error, Small());
    ASSERT_TRUE(third);
    EXPECT_TRUE(QFileInfo::exists(third->at(2).pictures.at(0).regionMapPath));
}

TEST(SampleCatalogue, ReportsAFolderItCannotUse) {
    QTemporaryDir dir;
    // A plain file stands where a parent folder is needed, so creating a folder below it fails
    // whatever rights the user running the test has.
    const QString blocker = dir.filePath("file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    EXPECT_FALSE(EnsureSampleCatalogue(blocker + "/catalogue", &error, Small()));
    EXPECT_FALSE(error.isEmpty());
}

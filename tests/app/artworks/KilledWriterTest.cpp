#include "app/artworks/SavedImage.h"
#include "engine/json/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace app;

namespace {

// A writer killed at any moment leaves an index that reads (or none, before the first save), and
// every artwork the index names has all four of its files, each a whole PNG.
TEST(KilledWriterTest, AKillDuringSavesLeavesAReadableIndexAndCompleteRecords) {
  int sawRecords = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    QTemporaryDir folder;
    QProcess helper;
    helper.start(QStringLiteral(PLUMVALE_ARTWORK_SAVE_HELPER), {folder.path()});
    ASSERT_TRUE(helper.waitForStarted(10000));
    // Wait for a few saves, then kill at a moment that differs from run to run.
    int lines = 0;
    while (lines < 3 + attempt && helper.waitForReadyRead(10000))
      while (helper.canReadLine()) lines += helper.readLine().startsWith("saved") ? 1 : 0;
    QThread::msleep(unsigned(7 * attempt));
    helper.kill();
    ASSERT_TRUE(helper.waitForFinished(10000));

    const QString indexPath = QDir(folder.path()).filePath(QStringLiteral("data.json"));
    if (!QFileInfo::exists(indexPath)) continue;
    QFile file(indexPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto index = engine::JsonReader::Read<SavedImages>(file.readAll());
    ASSERT_TRUE(index) << "attempt " << attempt;
    const QDir saves(QDir(folder.path()).filePath(QStringLiteral("VornSaves")));
    for (const SavedImage& image : index->savedImagesList) {
      ++sawRecords;
      for (const QString& kind : {QStringLiteral("_"), QStringLiteral("_icon_"), QStringLiteral("_outline_"),
                                  QStringLiteral("_region_")}) {
        const QString path = saves.filePath(QStringLiteral("Plumvale") + kind + image.imageInternalId);
        EXPECT_FALSE(QImage(path, "PNG").isNull()) << path.toStdString() << " attempt " << attempt;
      }
    }
    // No half-written temporary file is taken for an artwork.
    for (const QString& name : saves.entryList(QDir::Files))
      EXPECT_TRUE(name.startsWith(QStringLiteral("Plumvale_")) || name.contains(QLatin1Char('.')))
          << name.toStdString();
  }
  EXPECT_GT(sawRecords, 0);
}

}  // namespace

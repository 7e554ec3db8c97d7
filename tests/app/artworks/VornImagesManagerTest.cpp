#include "ArtworkStoreFixture.h"

#include "app/core/VornGameManager.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <sys/stat.h>

using namespace app;
using namespace app::testing;

namespace {

SavedPictureModel CataloguePicture(int id, int categoryId) {
  SavedPictureModel picture;
  picture.id = id;
  picture.categoryId = categoryId;
  picture.preview = QStringLiteral("http://127.0.0.1/p/%1.png").arg(id);
  return picture;
}

TEST_F(ArtworkStoreTest, AFreshPageIsNamedAfterTheRecordsAlreadyStored) {
  Start();
  for (int i = 0; i < 3; ++i) Save(QString::number(10 + i), QStringLiteral("Plumvale_%1").arg(10 + i));
  selection.normalPicture = CataloguePicture(57, 4);
  const QString id = Save(QStringLiteral("57"), QStringLiteral("Plumvale_57"));
  EXPECT_EQ(id, QStringLiteral("Plumvale_57_3"));
  store->WaitForWrites();
  for (const QString& name : {QStringLiteral("Plumvale_"), QStringLiteral("Plumvale_icon_"),
                              QStringLiteral("Plumvale_outline_"), QStringLiteral("Plumvale_region_")}) {
    const QImage file(QDir(Saves()).filePath(name + id), "PNG");
    EXPECT_FALSE(file.isNull()) << name.toStdString();
  }
  const SavedImage& record = store->Images().savedImagesList.back();
  EXPECT_EQ(record.imageName, QStringLiteral("57"));
  EXPECT_EQ(record.imageServerId, QStringLiteral("57"));
  EXPECT_EQ(record.imageCategoryId, QStringLiteral("4"));
  EXPECT_FALSE(record.isChallengeImage);
  EXPECT_EQ(record.timeStamp, QStringLiteral("2024-05-01T10:00:00"));

  // Compact JSON, keys in field order, missing texts as "".
  const QByteArray text = IndexText();
  EXPECT_TRUE(text.startsWith(R"({"savedImagesList":[{"imageName":"10","imageInternalId":"Plumvale_10_0","imageServerId":"","imageCategoryId":"","timeStamp":"2024-05-01T10:00:00","imageChallengeId":"","isChallengeImage":false,"normalImageModel":{"id":0,)"))
      << text.left(300).toStdString();
  EXPECT_FALSE(text.contains('\n'));
}

TEST_F(ArtworkStoreTest, ContinuingKeepsTheIdRewritesTwoFilesAndComesFirst) {
  Start();
  const QString first = Save(QStringLiteral("5"), QStringLiteral("Plumvale_5"));
  now = now.addSecs(60);
  Save(QStringLiteral("6"), QStringLiteral("Plumvale_6"));
  store->WaitForWrites();
  // Mark the outline and region so a rewrite would show.
  const SavedImage record = store->Images().savedImagesList.front();
  for (const QString& path : {record.GetMainOutlinePath(), record.GetRegionImagePath()}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("marker");
  }

  now = now.addSecs(60);
  EXPECT_EQ(Save(QStringLiteral("5"), first, qRgb(10, 200, 10)), first);
  store->WaitForWrites();
  EXPECT_EQ(store->Images().savedImagesList.size(), 2u);
  EXPECT_EQ(QImage(record.GetMainImagePath(), "PNG").pixel(0, 0), qRgb(10, 200, 10));
  EXPECT_EQ(QImage(record.GetIconImagePath(), "PNG").pixel(0, 0), qRgb(10, 200, 10));
  for (const QString& path : {record.GetMainOutlinePath(), record.GetRegionImagePath()}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("marker"));
  }
  EXPECT_EQ(store->GetAllSavedImages().front().imageInternalId, first);

  Start();  // a restart reads the index back
  EXPECT_EQ(store->GetAllSavedImages().front().imageInternalId, first);
  EXPECT_EQ(store->GetAllSavedImages().front().returnTimeStamp(), now);
}

TEST_F(ArtworkStoreTest, AChallengeRecordKeepsItsEntryAndDefaultsAfterARestart) {
  Start();
  selection.mode = ArtworkSelection::Mode::Challenge;
  selection.challengePictureId = QStringLiteral("901");
  selection.challengeId = QStringLiteral("33");
  const QString id = Save(QStringLiteral("77"), QStringLiteral("Plumvale_77"));
  {
    const SavedImage& record = store->Images().savedImagesList.back();
    EXPECT_TRUE(record.isChallengeImage);
    EXPECT_EQ(record.imageServerId, QStringLiteral("901"));
    EXPECT_EQ(record.imageChallengeId, QStringLiteral("33"));
    EXPECT_EQ(record.imageCategoryId, QString());
  }
  Start();
  ASSERT_EQ(store->Images().savedImagesList.size(), 1u);
  const SavedImage& record = store->Images().savedImagesList.front();
  EXPECT_EQ(record.imageInternalId, id);
  EXPECT_EQ(record.normalImageModel.id, 0);
  EXPECT_EQ(record.normalImageModel.preview, QString());
  EXPECT_FALSE(record.normalImageModel.is_new);
  EXPECT_TRUE(IndexText().contains(R"("normalImageModel":{"id":0,"is_new":false,"preview":"")"));
}

TEST_F(ArtworkStoreTest, LookupsFindTheNewestRecordOfAPicture) {
  Start();
  selection.normalPicture = CataloguePicture(8, 1);
  Save(QStringLiteral("8"), QStringLiteral("Plumvale_8"));
  now = now.addSecs(5);
  const QString newer = Save(QStringLiteral("8"), QStringLiteral("Plumvale_8"));
  selection.normalPicture = CataloguePicture(9, 1);
  now = now.addSecs(5);
  Save(QStringLiteral("9"), QStringLiteral("Plumvale_9"));
  ASSERT_NE(store->GetExistingMainImageForLibrary(QStringLiteral("8")), nullptr);
  EXPECT_EQ(store->GetExistingMainImageForLibrary(QStringLiteral("8"))->imageInternalId, newer);
  EXPECT_EQ(store->GetExistingMainImageForLibrary(QStringLiteral("404")), nullptr);
  EXPECT_EQ(store->GetSavedImageForIndex(2)->imageName, QStringLiteral("9"));
  EXPECT_EQ(store->GetSavedImageForIndex(3), nullptr);
  EXPECT_EQ(store->GetSavedImageForIndex(-1), nullptr);
  EXPECT_EQ(store->GetAllSavedImages().front().imageName, QStringLiteral("9"));
}

TEST_F(ArtworkStoreTest, WithoutASourceTheSelectionRegistryIsRead) {
  VornGameManager game;
  game.Wake();
  game.currentlySelectedNormalPicture.id = 31;
  game.currentlySelectedNormalPicture.categoryId = 6;
  Start();
  store->SetSelectionSource({});
  Save(QStringLiteral("31"), QStringLiteral("Plumvale_31"));
  const SavedImage& record = store->Images().savedImagesList.back();
  EXPECT_EQ(record.imageServerId, QStringLiteral("31"));
  EXPECT_EQ(record.imageCategoryId, QStringLiteral("6"));
  EXPECT_EQ(record.normalImageModel.id, 31);
  Stop();
}

TEST_F(ArtworkStoreTest, AMissingIndexStartsEmpty) {
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(store->Images().savedImagesList.empty());
  EXPECT_TRUE(log.Contains(QStringLiteral("Data Json Exists ? : False")));
  EXPECT_TRUE(log.Contains(QStringLiteral("Cannot load game data!")));
}

TEST_F(ArtworkStoreTest, AnUnreadableIndexIsKeptAsideAndRebuiltFromTheFiles) {
  Start();
  const QString a = Save(QStringLiteral("3"), QStringLiteral("Plumvale_3"));
  now = now.addSecs(30);
  const QString b = Save(QStringLiteral("4"), QStringLiteral("Plumvale_4"));
  now = now.addSecs(30);
  const QString c = Save(QStringLiteral("5"), QStringLiteral("Plumvale_5"));
  Stop();
  ASSERT_TRUE(QFile::remove(QDir(Saves()).filePath(QStringLiteral("Plumvale_region_") + b)));  // incomplete
  {
    QFile index(IndexPath());
    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write(R"({"savedImagesList":[{"imageName":"3","imageInte)");
  }

  Start();
  std::vector<QString> ids;
  for (const SavedImage& image : store->Images().savedImagesList) ids.push_back(image.imageInternalId);
  EXPECT_EQ(ids, (std::vector<QString>{a, c}));
  EXPECT_EQ(store->Images().savedImagesList.front().imageName, QStringLiteral("3"));
  const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("data.json.corrupt-*")});
  ASSERT_EQ(aside.size(), 1);
  store->WaitForWrites();
  const auto reread = engine::JsonReader::Read<SavedImages>(IndexText());
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->savedImagesList.size(), 2u);
  // Two records now, so counting alone would name the next artwork of page 5 like c and
  // overwrite its files; the store moves on to a free id.
  EXPECT_EQ(c, QStringLiteral("Plumvale_5_2"));
  EXPECT_EQ(Save(QStringLiteral("5"), QStringLiteral("Plumvale_5")), QStringLiteral("Plumvale_5_3"));
}

// JSON that is not a list of artworks reads without error into an empty or blank list; taken as
// it is, the next save would write that over the index and every artwork would drop out of it.
TEST_F(ArtworkStoreTest, AnIndexOfTheWrongShapeIsKeptAsideAndTheArtworksFoundAgain) {
  Start();
  const QString a = Save(QStringLiteral("3"), QStringLiteral("Plumvale_3"));
  const QString b = Save(QStringLiteral("4"), QStringLiteral("Plumvale_4"));
  Stop();
  const QByteArray shapes[] = {
      R"({"savedImagesList":{"0":{"imageInternalId":"Plumvale_3_0"}}})",  // an object, not a list
      R"({"savedImagesList":"none"})",
      R"({"images":[]})",                                                  // no list at all
      R"({"savedImagesList":[42,"x"]})",                                   // entries that are not records
      R"({"savedImagesList":[{"imageInternalId":7}]})",                   // an id that is not text
  };
  int round = 0;
  for (const QByteArray& shape : shapes) {
    SCOPED_TRACE(shape.toStdString());
    {
      QFile index(IndexPath());
      ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
      index.write(shape);
    }
    Start();
    QStringList ids;
    for (const SavedImage& image : store->Images().savedImagesList) ids << image.imageInternalId;
    ids.sort();
    EXPECT_EQ(ids, (QStringList{a, b}));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("data.json.corrupt-*")}).size(), ++round);
    Stop();
    const auto reread = engine::JsonReader::Read<SavedImages>(IndexText());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->savedImagesList.size(), 2u);
  }
}

// Continuing rewrites the colour layer and the icon only, so an artwork missing its line art or
// region map (deleted since, or its first save could not write them) stayed incomplete for good,
// and one whose first save failed never entered the index again.
// The line art and region map never change while colouring: a new artwork stores the catalogue's
// files as they came, byte for byte (linked to an earlier artwork's where that has them), and
// encodes only what was made here. Pictures that came from no file are encoded, and every file
// reads back as the picture it holds.
TEST_F(ArtworkStoreTest, ANewArtworkStoresTheCatalogueFilesAsTheyCame) {
  Start();
  QImage lines(64, 64, QImage::Format_RGBA8888);
  lines.fill(Qt::transparent);
  for (int i = 0; i < 64; ++i) lines.setPixelColor(i, i, Qt::black);
  QImage regions(64, 64, QImage::Format_RGBA8888);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) regions.setPixelColor(x, y, x > y ? QColor(10, 20, 30) : QColor(40, 50, 60));
  // Compressed at Qt's default level: encoding these again at ours would give other bytes.
  const QByteArray linesPng = engine::Texture(lines).EncodePng();
  const QByteArray regionsPng = engine::Texture(regions).EncodePng();
  const engine::Texture outline = *engine::Texture::Decode(linesPng);
  const engine::Texture region = *engine::Texture::Decode(regionsPng);
  QImage colours = Picture(64, qRgba(200, 30, 30, 255)).Image();
  colours.setPixelColor(3, 4, QColor(1, 2, 3, 128));

  const QString downloaded = store->SaveThisImageAndReturnName(engine::Texture(colours), region, outline,
                                                               Picture(8, qRgb(5, 5, 5)), QStringLiteral("5"),
                                                               QStringLiteral("Plumvale_5"));
  const QString made = store->SaveThisImageAndReturnName(engine::Texture(colours), engine::Texture(regions),
                                                         engine::Texture(lines), Picture(8, qRgb(5, 5, 5)),
                                                         QStringLiteral("6"), QStringLiteral("Plumvale_6"));
  store->WaitForWrites();
  auto bytes = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  auto record = [&](const QString& id) {
    for (const SavedImage& image : store->Images().savedImagesList)
      if (image.imageInternalId == id) return image;
    return SavedImage();
  };
  EXPECT_EQ(bytes(record(downloaded).GetMainOutlinePath()), linesPng);
  EXPECT_EQ(bytes(record(downloaded).GetRegionImagePath()), regionsPng);
  // A second artwork of the same picture shares the first one's files on disk where they are the
  // same bytes, and has its own where they differ (a picture the catalogue has changed since).
  QImage changedLines = lines;
  changedLines.setPixelColor(0, 63, Qt::black);
  const QByteArray changedPng = engine::Texture(changedLines).EncodePng();
  const QString again = store->SaveThisImageAndReturnName(engine::Texture(colours), region,
                                                          *engine::Texture::Decode(changedPng),
                                                          Picture(8, qRgb(5, 5, 5)), QStringLiteral("5"),
                                                          QStringLiteral("Plumvale_5"));
  store->WaitForWrites();
  auto inode = [](const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
  };
  EXPECT_EQ(inode(record(again).GetRegionImagePath()), inode(record(downloaded).GetRegionImagePath()));
  EXPECT_NE(inode(record(again).GetMainOutlinePath()), inode(record(downloaded).GetMainOutlinePath()));
  EXPECT_EQ(bytes(record(again).GetMainOutlinePath()), changedPng);
  EXPECT_EQ(bytes(record(downloaded).GetMainOutlinePath()), linesPng);
  for (const QString& id : {downloaded, made, again}) {
    const SavedImage saved = record(id);
    EXPECT_EQ(QImage(saved.GetMainOutlinePath(), "PNG").convertToFormat(QImage::Format_RGBA8888),
              id == again ? changedLines : lines);
    EXPECT_EQ(QImage(saved.GetRegionImagePath(), "PNG").convertToFormat(QImage::Format_RGBA8888), regions);
    EXPECT_EQ(QImage(saved.GetMainImagePath(), "PNG").convertToFormat(QImage::Format_RGBA8888), colours);
    EXPECT_EQ(QImage(saved.GetIconImagePath(), "PNG").pixel(7, 7), qRgb(5, 5, 5));
  }
}

TEST_F(ArtworkStoreTest, ContinuingAnArtworkRestoresItsMissingFiles) {
  enum class Loss { DeletedSince, FirstSaveFailed };
  int page = 20;
  for (const Loss loss : {Loss::DeletedSince, Loss::FirstSaveFailed}) {
    SCOPED_TRACE(int(loss));
    Start();
    const QString unique = QStringLiteral("Plumvale_%1").arg(++page);
    const QString expected = unique + QStringLiteral("_%1").arg(store->Images().savedImagesList.size());
    // A folder where the region map goes makes its write fail, as a full disk would.
    const QString blocker = QDir(Saves()).filePath(QStringLiteral("Plumvale_region_") + expected);
    if (loss == Loss::FirstSaveFailed) {
      ASSERT_TRUE(QDir().mkpath(blocker));
    }
    QSignalSpy failed(store.get(), &VornImagesManager::saveFailed);
    const QString id = Save(QString::number(page), unique);
    ASSERT_EQ(id, expected);
    store->WaitForWrites();
    QCoreApplication::processEvents();
    EXPECT_EQ(failed.size(), loss == Loss::FirstSaveFailed ? 1 : 0) << "a failed save is told, not only logged";
    const SavedImage record = store->Images().savedImagesList.back();
    if (loss == Loss::DeletedSince) {
      ASSERT_TRUE(QFile::remove(record.GetMainOutlinePath()));
      ASSERT_TRUE(QFile::remove(record.GetRegionImagePath()));
    } else {
      ASSERT_TRUE(QDir(blocker).removeRecursively());
    }

    EXPECT_EQ(Save(QString::number(page), id, qRgb(10, 200, 10)), id);
    Start();  // what the index on disk says
    const SavedImage* saved = nullptr;
    for (const SavedImage& image : store->Images().savedImagesList)
      if (image.imageInternalId == id) saved = &image;
    ASSERT_TRUE(saved);
    for (const QString& path : {saved->GetMainImagePath(), saved->GetIconImagePath(), saved->GetMainOutlinePath(),
                                saved->GetRegionImagePath()})
      EXPECT_FALSE(QImage(path, "PNG").isNull()) << path.toStdString();
    EXPECT_EQ(QImage(saved->GetRegionImagePath(), "PNG").pixel(0, 0), Picture(1, qRgb(1, 2, 3)).Image().pixel(0, 0));
  }
}

// A save whose index never reached the disk (the app ended between the files and the index, or
// the index could not be written) leaves four whole files that no index names: the artwork was
// gone for the person, and the next save of that picture took its id and overwrote its files.
TEST_F(ArtworkStoreTest, ArtworkFilesTheIndexDoesNotNameAreListedAgain) {
  Start();
  selection.normalPicture = CataloguePicture(3, 1);
  const QString a = Save(QStringLiteral("3"), QStringLiteral("Plumvale_3"));
  store->WaitForWrites();
  const QByteArray indexWithoutB = IndexText();
  now = now.addSecs(60);
  const QString b = Save(QStringLiteral("4"), QStringLiteral("Plumvale_4"), qRgb(10, 200, 10));
  Stop();
  {
    QFile index(IndexPath());
    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write(indexWithoutB);
  }
  const QRgb green = QImage(QDir(Saves()).filePath(QStringLiteral("Plumvale_") + b), "PNG").pixel(0, 0);

  Start();
  ASSERT_EQ(store->Images().savedImagesList.size(), 2u);
  EXPECT_EQ(store->Images().savedImagesList[0].imageInternalId, a);
  EXPECT_EQ(store->Images().savedImagesList[0].imageServerId, QStringLiteral("3"));
  EXPECT_EQ(store->Images().savedImagesList[1].imageInternalId, b);
  EXPECT_EQ(store->Images().savedImagesList[1].imageName, QStringLiteral("4"));
  EXPECT_NE(Save(QStringLiteral("4"), QStringLiteral("Plumvale_4")), b);
  Stop();
  EXPECT_EQ(QImage(QDir(Saves()).filePath(QStringLiteral("Plumvale_") + b), "PNG").pixel(0, 0), green);
  const auto reread = engine::JsonReader::Read<SavedImages>(IndexText());
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->savedImagesList.size(), 3u);
}

}  // namespace

/*
 * Checks the saved artworks of a signed-out user: their order in the grid, reopening one on the
 * colouring screen, deleting one, and the refusal when a file is missing. Artworks are made
 * through the fixture's SaveArtwork, and results are compared on screen as well as on disk. The
 * two helpers read the disk without asking the store, so Store()->WaitForWrites() has to come
 * before them.
 */
#include <QFile>
#include <QFileInfo>

#include "ProfileFixture.h"
#include "app/core/GameManager.h"
#include "app/profile/VornPreviewCell.h"
#include "engine/json/JsonReader.h"

using namespace app;
using app::testing::ProfileTest;

namespace {

using MyWorkTest = ProfileTest;

// The paths follow from the id, so a SavedImage with nothing else set is enough. Every path must
// agree with `exist`: with false, a single leftover file makes the result false.
bool AllFilesExist(const QString& id, bool exist) {
  SavedImage image;
  image.imageInternalId = id;
  for (const QString& path : image.AllFilePaths())
    if (QFileInfo::exists(path) != exist) return false;
  return true;
}

// Reads the index file itself, not the store's list. A file that cannot be opened or parsed gives
// an empty list, which fails a comparison with expected ids.
QStringList IndexIds(const QString& path) {
  QFile file(path);
  QStringList ids;
  if (!file.open(QIODevice::ReadOnly)) return ids;
  if (const auto index = engine::JsonReader::Read<SavedImages>(file.readAll()))
    for (const SavedImage& image : index->savedImagesList) ids << image.imageInternalId;
  return ids;
}

}  // namespace

TEST_F(MyWorkTest, SignedOutItListsReopensAndDeletesTheSavedArtworks) {
  const QString older = SaveArtwork(57, qRgb(200, 30, 30));
  const QString newer = SaveArtwork(58, qRgb(30, 160, 60));

  OpenMyWork();
  // Newest first: SaveArtwork puts picture 58 a minute after picture 57.
  EXPECT_EQ(GridIds(), (QStringList{newer, older}));
  EXPECT_EQ(TextOf(QStringLiteral("profileLikes")), QStringLiteral("0"));
  EXPECT_EQ(TextOf(QStringLiteral("profileUsername")), QString());
  EXPECT_TRUE(Find<QQuickItem>(QStringLiteral("profileSignIn"))->isVisible());
  Screenshot(QStringLiteral("mywork-signed-out-phone.png"));
  window.resize(1280, 800);
  Frames(3);
  Screenshot(QStringLiteral("mywork-signed-out-desktop.png"));
  window.resize(540, 960);
  Frames(3);

  // Reopening the older one opens the colouring screen on its own colours, under its own id.
  TapSavedArtwork(1);
  // Index 1 is the older artwork, since the grid starts with the newer.
  ASSERT_TRUE(StepUntil([&] { return Shown(QStringLiteral("Preview"), QStringLiteral("Menu")); }));
  ASSERT_TRUE(VornPreviewCell::Selected());
  EXPECT_EQ(VornPreviewCell::Selected()->imageInternalId, older);
  Advance(0.5);
  EXPECT_TRUE(FramesUntil([&] { return Find(QStringLiteral("previewImage"))->property("hasPicture").toBool(); }));
  Screenshot(QStringLiteral("mywork-preview-phone.png"));
  window.resize(1280, 800);
  Frames(3);
  Screenshot(QStringLiteral("mywork-preview-desktop.png"));
  window.resize(540, 960);
  Frames(3);
  Tap(QStringLiteral("previewColorIt"));
  // A second tap while it opens opens nothing twice.
  Tap(QStringLiteral("previewColorIt"));
  ASSERT_TRUE(StepUntil([&] { return scenes->ActiveSceneName() == QStringLiteral("Drawing"); }));
  const ColoringPageConfig& page = GameManager::Instance()->choosenPage;
  EXPECT_EQ(page.UniqueId, older);
  ASSERT_TRUE(page.HasStartImage());
  // The saved colour layer is one colour all over, so a single pixel tells this artwork (200, 30,
  // 30) from the newer one (30, 160, 60).
  EXPECT_EQ(page.StartImageTexture.Image().pixel(5, 5), qRgb(200, 30, 30));
  EXPECT_FALSE(Ui()->GetPreloader()->IsShown());

  // Back in the menu, the newer one goes after a question; the older one is untouched.
  StartMenu();
  OpenMyWork();
  TapSavedArtwork(0);
  ASSERT_TRUE(StepUntil([&] { return Shown(QStringLiteral("Preview"), QStringLiteral("Menu")); }));
  TapWhenShown(QStringLiteral("previewDelete"));
  EXPECT_EQ(AwaitPopup(), VornPreviewCell::DeleteQuestion);
  TapWhenShown(QStringLiteral("popupOk"));
  EXPECT_EQ(ToastText(), VornPreviewCell::DeletedText);
  // The index and files are read straight from disk below, so pending writes must be finished
  // first.
  Store()->WaitForWrites();
  EXPECT_TRUE(AllFilesExist(newer, false));
  EXPECT_TRUE(AllFilesExist(older, true));
  EXPECT_EQ(IndexIds(Store()->JsonPath()), QStringList{older});
  Advance(0.5);
  EXPECT_FALSE(Shown(QStringLiteral("Preview"), QStringLiteral("Menu")));
  EXPECT_EQ(GridIds(), QStringList{older});

  Restart();
  OpenMyWork();
  EXPECT_EQ(GridIds(), QStringList{older});
}

TEST_F(MyWorkTest, AnArtworkWhoseLineArtIsGoneSaysSoAndOpensNothing) {
  const QString id = SaveArtwork(61, qRgb(90, 90, 200));
  SavedImage image;
  image.imageInternalId = id;
  // Removes one file and leaves the index entry, so the artwork is still listed and the loss shows
  // up when it is opened.
  ASSERT_TRUE(QFile::remove(image.GetMainOutlinePath()));
  OpenMyWork();
  // Called for its wait: it returns once the cells are loaded, and the ids are not needed.
  GridIds();
  TapSavedArtwork(0);
  TapWhenShown(QStringLiteral("previewColorIt"));
  EXPECT_EQ(AwaitPopup(), VornPreviewCell::MissingFilesText);
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
  // A busy indicator left on after the refusal would go on taking the taps.
  EXPECT_TRUE(StepUntil([&] { return !Ui()->GetPreloader()->IsShown(); }));
}

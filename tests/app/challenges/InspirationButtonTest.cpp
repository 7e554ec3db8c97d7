/*
 * Checks that the light bulb on the colouring screen lists published colourings of the picture
 * being coloured, and that going back keeps that picture. The test first loads the gallery to find
 * a scratch id known to have colourings, then opens a blank page under that id. The same gallery
 * manager later holds the inspiration list, so its contents are read again after the tap.
 */
#include <QImage>
#include <QQuickItem>

#include "ChallengeScreensFixture.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"

using namespace app;
using namespace app::testing;

namespace {

TEST_F(ChallengeScreensTest, TheColouringScreensLightBulbShowsHowOthersColouredThePicture) {
  // A catalogue picture that has published colourings.
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  // Empty until the callback runs, which keeps a load that is still going apart from one that
  // failed.
  std::optional<bool> listed;
  gallery->GetImagesForGallery(Ordering::like, VornGalleryManager::Page::First, 72, std::nullopt, std::nullopt,
                               std::nullopt, [&](bool ok) { listed = ok; });
  ASSERT_TRUE(StepUntil([&] { return listed.has_value(); }));
  ASSERT_TRUE(*listed);
  ASSERT_GT(gallery->Count(), 0);
  const QString scratch = QString::number(gallery->GetImageForIndex(0)->scratch.id);

  // The art can be plain white: the list is requested by scratch id, not by what the page looks
  // like.
  QImage white(64, 64, QImage::Format_ARGB32);
  white.fill(Qt::white);
  ColoringPageConfig page;
  page.name = scratch;
  page.scratchID = scratch;
  page.OutlineTexture = engine::Texture(white, engine::FilterMode::Point);
  page.RegionTexture = engine::Texture(white, engine::FilterMode::Point);
  VornGameManager::Instance()->currentGameMode = GameMode::normal;
  GameManager::Instance()->SetPage(page);
  ASSERT_TRUE(StepUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Drawing"); }, 60));
  ASSERT_TRUE(FramesUntil([&] { return Visible(QStringLiteral("inspirationButton")) && !BusyShown(); }));

  ResetRequests();
  Tap(QStringLiteral("inspirationButton"));
  auto* ideas = Find<QObject>(QStringLiteral("inspirationUI"));
  ASSERT_NE(ideas, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return ideas->property("count").toInt() > 0 && !BusyShown(); }));
  EXPECT_EQ(Requests(QStringLiteral("scratch_id=") + scratch), 1);
  // By now the gallery holds the filtered list, so an entry of another picture would mean the
  // filter was lost.
  for (int i = 0; i < gallery->Count(); ++i) EXPECT_EQ(QString::number(gallery->GetImageForIndex(i)->scratch.id), scratch);
  const QString first = QStringLiteral("inspiration_") + QString::number(gallery->GetImageForIndex(0)->id);
  ASSERT_TRUE(FramesUntil([&] {
    // Several items may share the tile's name; one that is visible and has its picture is enough.
    for (QQuickItem* tile : ItemsNamed(first))
      if (tile->isVisible() && tile->property("hasPicture").toBool()) return true;
    return false;
  }));
  Advance(0.5);
  ScreenshotBoth(QStringLiteral("inspiration-colouring"));

  // Back on the colouring screen, still on the same picture.
  Tap(QStringLiteral("inspirationHeaderBack"));
  ASSERT_TRUE(FramesUntil([&] { return !Shown(QStringLiteral("Inspiration"), QStringLiteral("Drawing")); }));
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Drawing"));
  EXPECT_EQ(GameManager::Instance()->choosenPage.scratchID, scratch);
}

}  // namespace

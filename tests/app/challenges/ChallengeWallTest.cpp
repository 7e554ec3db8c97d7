/*
 * Drives the wall of challenge entries through the real screens, reached once from a challenge's
 * results and once from its entry page. The fixture finds the bound cells in the item tree and
 * waits for their artwork, and the tests then tap parts of those cells. VornChallengesManager
 * holds one current list that the results and the wall both load into, so values needed after a
 * change of screen are copied first. The first test follows the way there and back, the second
 * continues into the Drawing scene and checks the selection it was given.
 */
#include <QQuickItem>

#include "ChallengeScreensFixture.h"
#include "app/community/ChallengeDesignOpener.h"
#include "app/community/VornWallCellUI.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/ToggleRef.h"

using namespace app;
using namespace app::testing;

namespace {

class ChallengeWallTest : public ChallengeScreensTest {
 protected:
  // The wall's cells bound to an entry, top first.
  QList<VornWallCellUI*> WallCells() const {
    // Walks the tree of visual items with an explicit stack. Cells with image id 0 or a hidden
    // host are left out, so a test sees just the entries on display.
    QList<VornWallCellUI*> cells;
    QList<QQuickItem*> items{window.contentItem()};
    while (!items.isEmpty()) {
      QQuickItem* item = items.takeLast();
      // Direct children are enough because the walk visits the child items itself; a recursive
      // search would report the same cell again from its ancestors.
      for (auto* cell : item->findChildren<VornWallCellUI*>(Qt::FindDirectChildrenOnly))
        if (cell->ImageId() != 0 && cell->HostItem() && cell->HostItem()->isVisible()) cells.append(cell);
      items.append(item->childItems());
    }
    // The stack yields cells in no useful order, so their scene position decides which is first.
    std::sort(cells.begin(), cells.end(), [](VornWallCellUI* a, VornWallCellUI* b) {
      return a->HostItem()->mapToScene({0, 0}).y() < b->HostItem()->mapToScene({0, 0}).y();
    });
    return cells;
  }
  // Searches inside one cell's host, since the same part names occur in the other cells too.
  // Returns null when the part is absent.
  static QQuickItem* Part(VornWallCellUI* cell, const QString& name) {
    QList<QQuickItem*> items{cell->HostItem()};
    while (!items.isEmpty()) {
      QQuickItem* item = items.takeLast();
      if (item->objectName() == name) return item;
      items.append(item->childItems());
    }
    return nullptr;
  }
  // Waits for the wall with its first artwork shown.
  void AwaitWall() {
    // A bound cell can still be waiting for its picture: ImageId says which entry it has,
    // ShownImageId turns nonzero once artwork is displayed.
    ASSERT_TRUE(FramesUntil([&] {
      const QList<VornWallCellUI*> cells = WallCells();
      return Shown(QStringLiteral("Wall")) && !BusyShown() && !cells.isEmpty() && cells.first()->ShownImageId() != 0;
    }));
  }
  // Opens the results of the ended challenge and waits for its entries.
  void OpenResults(const QString& name) {
    OpenChallenges();
    PressTab(QStringLiteral("challengeTab_results"));
    const Challenge challenge = Seeded(name);
    ShowRow(challenge);
    Tap(QStringLiteral("challengeResults_") + QString::number(challenge.id));
    auto* results = Find<QObject>(QStringLiteral("resultsUI"));
    // Waits for at least two entries because the test goes on to tap the one ranked second.
    ASSERT_TRUE(FramesUntil([&] { return results->property("count").toInt() > 1 && !BusyShown(); }));
  }
};

TEST_F(ChallengeWallTest, AResultOpensTheChallengesEntriesOnTheWallAndBackLeadsToTheResults) {
  OpenResults(QStringLiteral("Night Garden"));
  const Challenge night = VornGameManager::Instance()->currentlySelectedChallenge;
  // A copy, not a reference: opening the wall replaces this list, and the original order is
  // compared again after going back.
  const std::vector<ChallengePicture> ranked = VornChallengesManager::Instance()->GetImages().results;
  // Tapping the second entry rather than the best one makes its place at the top of the wall a
  // result of top_id, not of its rank.
  const ChallengePicture second = ranked.at(1);
  const QString rating = QStringLiteral("resultRating_") + QString::number(second.id);
  ASSERT_TRUE(FramesUntil([&] { return Visible(rating); }));
  // Clears the count so that the single wall request expected below isn't mixed with those that
  // filled the results.
  ResetRequests();
  Tap(rating);

  // The challenge's entries by votes, ten to a page, the tapped one first; they cannot be liked.
  AwaitWall();
  EXPECT_EQ(TextOf(QStringLiteral("wallTitle")), night.name);
  EXPECT_EQ(Requests(QStringLiteral("ordering=-votes_count&challenge_id=%1&page_size=10&top_id=%2").arg(night.id).arg(second.id)),
            1);
  const QList<VornWallCellUI*> cells = WallCells();
  EXPECT_EQ(cells.first()->ImageId(), second.id);
  EXPECT_EQ(engine::ui::TextRef(Part(cells.first(), QStringLiteral("wallCellLikes"))).Text(), QStringLiteral("N/A"));
  EXPECT_EQ(engine::ui::TextRef(Part(cells.first(), QStringLiteral("wallCellUser"))).Text(), second.user.username);
  const auto& listed = VornChallengesManager::Instance()->GetImages().results;
  EXPECT_LE(listed.size(), 10u);
  for (const ChallengePicture& entry : listed) EXPECT_EQ(entry.challenge_id, night.id);
  ScreenshotBoth(QStringLiteral("wall-challenge"));

  // Signed in, a tap on an entry's heart sends nothing and leaves it off.
  SignIn(QStringLiteral("wallwatcher"));
  // Signing in may send requests of its own; counting starts after it, and the frames after the
  // tap give a like request time to appear.
  ResetRequests();
  Tap(Part(cells.first(), QStringLiteral("wallCellHeart")));
  Frames(5);
  EXPECT_EQ(Requests(QStringLiteral("/like/")), 0);
  EXPECT_FALSE(engine::ui::ToggleRef(Part(cells.first(), QStringLiteral("wallCellHeart"))).IsOn());

  // Back: the results again, in their own order, with their own entries.
  Tap(QStringLiteral("wallBack"));
  auto* results = Find<QObject>(QStringLiteral("resultsUI"));
  ResetRequests();
  // The wall and the results share one list, so a visible results screen isn't enough: the request
  // ordered by votes_average must have gone out again and loading must be over.
  ASSERT_TRUE(FramesUntil([&] {
    return !Shown(QStringLiteral("Wall")) && Shown(QStringLiteral("ResultsScreen")) &&
           Requests(QStringLiteral("ordering=-votes_average")) >= 1 && !BusyShown() &&
           results->property("count").toInt() > 1;
  }));
  const auto& again = VornChallengesManager::Instance()->GetImages().results;
  ASSERT_GE(again.size(), 2u);
  EXPECT_EQ(again[0].id, ranked[0].id);
  EXPECT_EQ(again[1].id, ranked[1].id);
  const QString best = QStringLiteral("resultRating_") + QString::number(ranked[0].id);
  ASSERT_TRUE(FramesUntil([&] { return Visible(best); }));
  Screenshot(QStringLiteral("results-after-wall-phone.png"));
}

TEST_F(ChallengeWallTest, ColourItOnAChallengeEntryOpensItsDesignInChallengeMode) {
  OpenChallenges();
  const Challenge spring = Seeded(QStringLiteral("Spring Mandalas"));
  ShowRow(spring);
  Tap(QStringLiteral("enterChallenge_") + QString::number(spring.id));
  auto* page = Find<QObject>(QStringLiteral("enterChallengeUI"));
  ASSERT_TRUE(FramesUntil([&] { return page->property("count").toInt() > 0 && !BusyShown(); }));
  // Copied out of the manager because the wall loads its own list before the entry is compared.
  const ChallengePicture entry = *VornChallengesManager::Instance()->GetImageForIndex(0);
  const QString tile = QStringLiteral("entry_") + QString::number(entry.id);
  ASSERT_TRUE(FramesUntil([&] { return Visible(tile); }));
  Tap(tile);
  AwaitWall();
  VornWallCellUI* top = WallCells().first();
  ASSERT_EQ(top->ImageId(), entry.id);

  // Signed out: asked to sign in first, nothing opens.
  Tap(Part(top, QStringLiteral("wallCellDots")));
  Advance(0.5);
  Tap(QStringLiteral("threeDotsColour"));
  ASSERT_TRUE(FramesUntil([&] { return PopupShown(); }));
  EXPECT_EQ(TextOf(QStringLiteral("popupContent")), QStringLiteral("Please login to access content"));
  Tap(QStringLiteral("popupCancel"));
  // The popup has to be gone before the same cell's menu is opened a second time.
  ASSERT_TRUE(FramesUntil([&] { return !Visible(QStringLiteral("popup")); }));

  SignIn(QStringLiteral("wallcolourist"));
  Tap(Part(top, QStringLiteral("wallCellDots")));
  Advance(0.5);
  Tap(QStringLiteral("threeDotsColour"));
  ASSERT_TRUE(StepUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Drawing"); }, 60));
  const VornGameManager* selection = VornGameManager::Instance();
  EXPECT_EQ(selection->currentGameMode, GameMode::challenge);
  EXPECT_EQ(selection->currentlySelectedChallenge.id, spring.id);
  // The selected picture carries the entry's scratch_id as its id, not the entry's own id, which
  // the tile and the wall cell use.
  EXPECT_EQ(QString::number(selection->currentlySelectedChallengePicture.id), entry.scratch_id);
  EXPECT_EQ(selection->currentlySelectedChallengePicture.challenge_id, spring.id);
  const ColoringPageConfig& opened = GameManager::Instance()->choosenPage;
  EXPECT_EQ(opened.scratchID, entry.scratch_id);
  EXPECT_FALSE(opened.OutlineTexture.IsNull());
  EXPECT_FALSE(opened.RegionTexture.IsNull());
}

}  // namespace

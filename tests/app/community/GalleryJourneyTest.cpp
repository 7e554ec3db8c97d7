#include <QUrlQuery>

#include "CommunityFixture.h"
#include "engine/json/JsonReader.h"
#include "app/catalogue/VornGalleryTopCategoryCell.h"
#include "app/community/FeaturedUserCellUI.h"
#include "app/community/FeaturedUserContainer.h"
#include "app/community/PlayerUniversalImageSubmittedCellUI.h"
#include "app/community/VornThreeDotsMenu.h"
#include "app/community/VornWallCellUI.h"
#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/ImageRef.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/ToggleRef.h"
#include "tests/support/platform/RecordingPhotoGallery.h"
#include "tests/support/platform/RecordingShareSheet.h"

using namespace app;
using app::testing::CommunityTest;
using Cell = PlayerUniversalImageSubmittedCellUI;

namespace {

class GalleryJourneyTest : public CommunityTest {
 protected:
  void SetUp() override {
    CommunityTest::SetUp();
    VornThreeDotsMenu::UseServices(&sheet, &photos);
  }
  // The menu holds plain pointers to `sheet` and `photos`, which are members of this fixture. They
  // are taken back here, before the fixture is destroyed.
  void TearDown() override { VornThreeDotsMenu::UseServices(nullptr, nullptr); }

  // Opens the gallery tab and waits until its first cells show their artworks.
  void OpenGallery() {
    Tap(QStringLiteral("mainTab_1"));
    ASSERT_TRUE(FramesUntil([&] {
      const QList<Cell*> cells = Bound();
      // Every bound cell must have its picture, not just the first four. The size check also
      // matters because `all_of` is true for an empty list.
      return cells.size() >= 4 && std::all_of(cells.begin(), cells.end(), [](Cell* c) { return c->ShownImageId() != 0; });
    }));
    AwaitIdle();
  }

  // The cells bound to a row, in row order on screen.
  template <class T = Cell>
  QList<T*> Bound() const {
    // An artwork id of 0 marks a cell without a row. Visible does not mean inside the viewport: a
    // cell scrolled past the list's upper edge can still be returned, which is why the like test
    // compares positions itself.
    QList<T*> cells;
    for (T* cell : InItems<T>())
      if (cell->ImageId() != 0 && cell->HostItem() && cell->HostItem()->isVisible()) cells.append(cell);
    // The item tree says nothing about the order on screen, so cells are sorted by scene position,
    // first by y and then by x. Cells at (0,100), (90,100) and (0,190) come out in that order.
    std::sort(cells.begin(), cells.end(), [](T* a, T* b) {
      const QPointF pa = a->HostItem()->mapToScene({0, 0}), pb = b->HostItem()->mapToScene({0, 0});
      return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return cells;
  }
  template <class T>
  static QQuickItem* Part(T* cell, const char* name) {
    return ItemIn(cell->HostItem(), QLatin1String(name));
  }
  template <class T>
  static QString Likes(T* cell, const char* name) {
    return engine::ui::TextRef(Part(cell, name)).Text();
  }
  // The like count of artwork `id` as the backend lists it now.
  int ServerLikes(qint32 id) {
    engine::WebRequest list(engine::WebRequest::Method::Get,
                            QUrl(BaseUrl() + QStringLiteral("/api/galleries/images/small/?page_size=100")));
    list.SetCache(engine::WebRequest::Cache::Off);
    list.Send();
    EXPECT_TRUE(StepUntil([&] { return list.IsDone(); }));
    GalleryImages page;
    engine::JsonReader::ReadInto(list.Body(), page);
    for (const GalleryImage& image : page.results.value_or(QList<GalleryImage>()))
      if (image.id == id) return image.like;
    return -1;
  }
  // Scrolls `list` so that `part` is wholly inside it, as a person would before tapping it.
  void BringIntoView(QQuickItem* list, QQuickItem* part) {
    // Both rectangles are taken in scene coordinates, so `part` may be nested at any depth in a
    // cell. With a view from 0 to 600 and a part from 590 to 630, contentY grows by 630 - 600 + 8
    // = 38, and the part then ends at 592, 8 inside the edge. A part already inside leaves
    // contentY as it was.
    const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const QRectF rect = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
    double y = list->property("contentY").toDouble();
    if (rect.bottom() > view.bottom()) y += rect.bottom() - view.bottom() + 8;
    if (rect.top() < view.top()) y -= view.top() - rect.top() + 8;
    list->setProperty("contentY", y);
    Frames(2);
  }
  bool Shown(const QString& name) const { return screens.IsShown(name, QStringLiteral("Menu")); }

  engine::platform::RecordingShareSheet sheet;
  engine::platform::RecordingPhotoGallery photos;
};

}  // namespace

// The steps build on each other and cannot be reordered freely. Liking is tried signed out,
// following then needs the sign-in, and the menu steps work on the wall that the gallery step
// opened.
TEST_F(GalleryJourneyTest, LikeFollowWallAndThreeDots) {
  OpenGallery();
  Screenshot(QStringLiteral("community-gallery-phone.png"));
  EXPECT_EQ(Requests(QStringLiteral("/?ordering=-like&page_size=72")), 1);

  // Liking: the count goes up by the backend's answer, and a second like from this client
  // changes nothing on the backend; unliking brings it down. Signed out may like.
  // The most liked come first: the one nobody liked is further down.
  auto* grid = Find<QQuickItem>(QStringLiteral("galleryList"));
  Cell* unliked = nullptr;
  // Scrolls down in steps of 200 until a step finds a match. Cells whose top has slid above the
  // list are skipped. The inner loop does not stop at a match, so the last one in screen order is
  // taken.
  for (double y = 0; !unliked && y <= grid->property("contentHeight").toDouble(); y += 200) {
    grid->setProperty("contentY", y);
    ASSERT_TRUE(FramesUntil([&] { return !Bound().isEmpty() && Bound().last()->ShownImageId() != 0; }));
    for (Cell* cell : Bound())
      if (cell->ImageModel()->like == 0 && cell->HostItem()->mapToScene({0, 0}).y() > grid->mapToScene({0, 0}).y())
        unliked = cell;
  }
  ASSERT_NE(unliked, nullptr) << "the seeded gallery has an artwork nobody liked";
  // The id is kept because the scrolling that follows may bind the cell to another row. The
  // pointer is cleared and looked up again by id, so the tap cannot land on a different artwork.
  const qint32 id = unliked->ImageId();
  BringIntoView(grid, Part(unliked, "galleryCellHeart"));
  unliked = nullptr;
  for (Cell* cell : Bound())
    if (cell->ImageId() == id) unliked = cell;
  ASSERT_NE(unliked, nullptr);
  QQuickItem* heart = Part(unliked, "galleryCellHeart");
  EXPECT_FALSE(engine::ui::ToggleRef(heart).IsOn());
  Tap(heart);
  EXPECT_EQ(Likes(unliked, "galleryCellLikes"), QStringLiteral("1"));
  ASSERT_TRUE(StepUntil([&] { return ToastText().endsWith(QStringLiteral(" Liked")); }));
  EXPECT_EQ(ServerLikes(id), 1);
  std::optional<qint32> again;
  // Sent through the service, since another tap on the heart would unlike. An answer without a
  // count is stored as -1: the wait still ends, and the check below fails instead of timing out.
  Gallery()->SendLike(Gallery(), id, true, [&](std::optional<qint32> count) { again = count.value_or(-1); });
  ASSERT_TRUE(StepUntil([&] { return again.has_value(); }));
  EXPECT_EQ(*again, 1);
  Tap(heart);
  // Each try of this condition sends a new list request and steps the loop inside ServerLikes. The
  // label is compared only once the backend reports 0.
  ASSERT_TRUE(StepUntil([&] { return ServerLikes(id) == 0 && Likes(unliked, "galleryCellLikes") == QStringLiteral("0"); }));

  // Following needs a signed-in user.
  grid->setProperty("contentY", 0);
  Frames(2);
  Cell* first = Bound().first();
  Tap(Part(first, "galleryCellFollow"));
  Advance(0.5);
  EXPECT_TRUE(screens.IsShown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));
  // The sign-in below goes through the user manager and not through this form, so the screen is
  // put away by hand, without an animation to wait for.
  screens.Hide(QStringLiteral("SignInUp"), QStringLiteral("Utils"), engine::ui::Animation::Instant);
  SignInNewUser(QStringLiteral("follower_fay"));
  DismissPopup();
  const QString publisher = first->Follow().PublisherId();
  // Collected anew on each call, so the checks see the cells bound at that moment.
  auto publisherCells = [&] {
    QList<Cell*> same;
    for (Cell* cell : Bound())
      if (cell->Follow().PublisherId() == publisher) same.append(cell);
    return same;
  };
  auto allFollowing = [&](bool following) {
    const QList<Cell*> same = publisherCells();
    // Without the check for an empty list, `all_of` would pass when no cell of the publisher is on
    // screen.
    return !same.isEmpty() && std::all_of(same.begin(), same.end(), [&](Cell* c) { return c->Follow().Following() == following; });
  };
  ASSERT_TRUE(allFollowing(false));
  Tap(Part(first, "galleryCellFollow"));
  // At once on every cell of that publisher, and still once the followed list is back.
  EXPECT_TRUE(allFollowing(true));
  // The tap has already changed the buttons. This waits for the manager's own followed list, and
  // the check is then repeated in case the refresh put a button back.
  ASSERT_TRUE(StepUntil([&] { return Users()->IsUserFollowed(publisher); }));
  Frames(2);
  EXPECT_TRUE(allFollowing(true));
  EXPECT_EQ(ToastText(), first->ImageModel()->user.username + QStringLiteral(" Followed"));

  // The artwork opens its publisher's wall with that artwork first.
  Cell* opened = Bound().at(2);
  const qint32 openedId = opened->ImageId();
  BringIntoView(grid, Part(opened, "galleryCellOpen"));
  const int wallUser = opened->ImageModel()->user.id;
  Tap(Part(opened, "galleryCellOpen"));
  ASSERT_TRUE(FramesUntil([&] {
    const QList<VornWallCellUI*> cells = Bound<VornWallCellUI>();
    return Shown(QStringLiteral("Wall")) && !cells.isEmpty() && cells.first()->ShownImageId() != 0;
  }));
  AwaitIdle();
  EXPECT_EQ(TextOf(QStringLiteral("wallTitle")), QStringLiteral("User Gallery"));
  // The request names both the publisher and the tapped artwork; the latter is what puts that
  // artwork first on the wall.
  EXPECT_TRUE(Requests(QStringLiteral("&user_id=%1&page_size=100&top_id=%2").arg(wallUser).arg(openedId)) == 1);
  const QList<VornWallCellUI*> wallCells = Bound<VornWallCellUI>();
  EXPECT_EQ(wallCells.first()->ImageId(), openedId);
  // The gallery service now holds the wall's artworks in place of the tab's. Both screens share
  // this one list, so the tab has to be loaded again once the wall closes.
  for (int i = 0; i < Gallery()->Count(); ++i) EXPECT_EQ(Gallery()->GetImageForIndex(i)->user.id, wallUser);
  Screenshot(QStringLiteral("community-wall-phone.png"));

  // The three-dots menu of the wall artwork: share, save, colour it.
  VornWallCellUI* top = Bound<VornWallCellUI>().first();
  ASSERT_EQ(top->ImageId(), openedId);
  BringIntoView(Find<QQuickItem>(QStringLiteral("wallList")), Part(top, "wallCellDots"));
  Tap(Part(top, "wallCellDots"));
  Advance(0.5);
  ASSERT_TRUE(Shown(QStringLiteral("ThreeDots")));
  Screenshot(QStringLiteral("community-three-dots-phone.png"));
  Tap(QStringLiteral("threeDotsShare"));
  // Fatal on purpose, since the lines below index the first request.
  ASSERT_EQ(sheet.Requests().size(), 1u);
  EXPECT_EQ(sheet.Requests()[0].text, VornThreeDotsMenu::ShareText);
  EXPECT_EQ(sheet.Requests()[0].link, AppSettings::Current().shareLink);
  EXPECT_FALSE(sheet.Requests()[0].image.IsNull());
  // The recording sheet leaves the request open until it is answered here. The menu is expected to
  // be gone after that answer.
  sheet.Answer(engine::platform::PlatformResult::Success());
  Advance(0.5);
  EXPECT_FALSE(Shown(QStringLiteral("ThreeDots")));

  Tap(Part(top, "wallCellDots"));
  Advance(0.5);
  Tap(QStringLiteral("threeDotsSave"));
  ASSERT_TRUE(StepUntil([&] { return PopupShown(); }));
  EXPECT_EQ(PopupText(), QStringLiteral("Would you like to save this image to your gallery ?"));
  Ui()->OkButtonPressed();
  // The text is compared as well, because the question's popup could still be showing and would
  // satisfy PopupShown alone.
  ASSERT_TRUE(StepUntil([&] { return PopupShown() && PopupText() == QStringLiteral("Image Saved."); }));
  ASSERT_EQ(photos.SavedImages().size(), 1u);
  EXPECT_EQ(photos.SavedImages()[0].fileName, VornWallCellUI::GetImageSaveName(*top->galleryImage));
  EXPECT_FALSE(photos.SavedImages()[0].image.IsNull());
  DismissPopup();

  // Copied before the tap, because the wall's cells belong to the menu scene and must not be read
  // once the drawing scene has replaced it.
  const qint32 scratch = top->galleryImage->scratch.id;
  Tap(Part(top, "wallCellDots"));
  Advance(0.5);
  Tap(QStringLiteral("threeDotsColour"));
  ASSERT_TRUE(StepUntil([&] { return scenes->ActiveSceneName() == QStringLiteral("Drawing"); }, 60));
  GameManager* game = GameManager::Instance();
  // The chosen page keeps the id as text, while the selected picture further down keeps it as a
  // number.
  EXPECT_EQ(game->choosenPage.scratchID, QString::number(scratch));
  EXPECT_FALSE(game->choosenPage.OutlineTexture.IsNull());
  EXPECT_FALSE(game->choosenPage.RegionTexture.IsNull());
  EXPECT_EQ(VornGameManager::Instance()->currentlySelectedNormalPicture.id, scratch);
  EXPECT_EQ(VornGameManager::Instance()->currentGameMode, GameMode::normal);
}

TEST_F(GalleryJourneyTest, ClosingTheWallReloadsTheTabLastShown) {
  OpenGallery();
  Tap(QStringLiteral("galleryRecentTab"));
  // This count of 1 is the baseline: the second request expected after closing the wall can then
  // only be the reload.
  ASSERT_TRUE(StepUntil([&] { return Requests(QStringLiteral("/?ordering=-created_at&page_size=72")) == 1; }));
  ASSERT_TRUE(FramesUntil([&] { return !Bound().isEmpty() && Bound().first()->ShownImageId() != 0; }));
  AwaitIdle();
  Tap(Part(Bound().first(), "galleryCellOpen"));
  ASSERT_TRUE(FramesUntil([&] { return Shown(QStringLiteral("Wall")) && !Bound<VornWallCellUI>().isEmpty(); }));
  AwaitIdle();
  Tap(QStringLiteral("wallBack"));
  ASSERT_TRUE(StepUntil([&] { return Requests(QStringLiteral("/?ordering=-created_at&page_size=72")) == 2; }));
  ASSERT_TRUE(FramesUntil([&] { return Bound().size() >= 4; }));
  // The recent list again: newest first.
  EXPECT_GE(Bound().first()->ImageModel()->created_at, Bound().last()->ImageModel()->created_at);
  // Still the single request from opening the gallery, so closing the wall did not fall back to
  // the popular list.
  EXPECT_EQ(Requests(QStringLiteral("/?ordering=-like&page_size=72")), 1);
}

TEST_F(GalleryJourneyTest, FeaturedArtistsOpenTheirWalls) {
  // The tab sits at the end of the strip of category tabs, out of a phone's width.
  ASSERT_TRUE(screens.PerformClick(Find(QStringLiteral("tab_Featured"))));
  auto* row = Find<FeaturedUserContainer>(QStringLiteral("featuredContainer"));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return row->ImagesLoaded(); }));
  AwaitIdle();
  // The seeded backend features three artists.
  ASSERT_EQ(row->CellCount(), 3);
  for (const auto& cell : row->Cells()) EXPECT_FALSE(engine::ui::TextRef(Part(cell.data(), "featuredName")).Text().isEmpty());
  Screenshot(QStringLiteral("community-featured-phone.png"));
  // Shown a second time, the row keeps its cells and asks nothing.
  ASSERT_TRUE(screens.PerformClick(Find(QStringLiteral("tab_New"))));
  ASSERT_TRUE(screens.PerformClick(Find(QStringLiteral("tab_Featured"))));
  Advance(0.5);
  EXPECT_EQ(row->CellCount(), 3);
  EXPECT_EQ(Requests(QStringLiteral("/api/accounts/featured/")), 1);

  FeaturedUserCellUI* artist = row->Cells().at(1);
  AwaitIdle();
  Tap(artist->HostItem());
  ASSERT_TRUE(FramesUntil([&] { return Shown(QStringLiteral("Wall")) && !Bound<VornWallCellUI>().isEmpty(); }));
  AwaitIdle();
  EXPECT_EQ(TextOf(QStringLiteral("wallTitle")), QStringLiteral("User Gallery"));
  ASSERT_GT(Gallery()->Count(), 0);
  for (int i = 0; i < Gallery()->Count(); ++i) EXPECT_EQ(Gallery()->GetImageForIndex(i)->user.id, artist->UserId());
  // The wall was opened from an artist and not from an artwork, so there is none to ask for first.
  EXPECT_EQ(Requests(QStringLiteral("top_id")), 0);
}

TEST_F(GalleryJourneyTest, AChallengeHeadingOpensThatChallenge) {
  OpenGallery();
  ASSERT_TRUE(FramesUntil([&] { return !InItems<VornGalleryTopCategoryCell>().isEmpty(); }));
  AwaitIdle();
  // The first heading after the popular artworks', at the start of the strip.
  QList<VornGalleryTopCategoryCell*> headings = InItems<VornGalleryTopCategoryCell>();
  // The walk over the items gives no reliable order. The strip runs sideways, so x alone decides.
  std::sort(headings.begin(), headings.end(), [](auto* a, auto* b) {
    return a->HostItem()->mapToScene({0, 0}).x() < b->HostItem()->mapToScene({0, 0}).x();
  });
  VornGalleryTopCategoryCell* heading = headings.first();
  EXPECT_FALSE(heading->ChallengeName().isEmpty());
  Tap(ItemIn(heading->HostItem(), QStringLiteral("challengeToggle")));
  // Read straight after the tap: the selection is expected at once, while the change of screen
  // gets time to finish first.
  EXPECT_EQ(VornGameManager::Instance()->currentlySelectedChallenge.id, heading->challengeModel.id);
  Advance(0.5);
  EXPECT_FALSE(screens.IsShown(QStringLiteral("GalleryTab"), QStringLiteral("Main")));
  AwaitIdle();
}

// The same screens in a desktop window, for a person to look at.
class GalleryDesktopTest : public GalleryJourneyTest {
 protected:
  // The window gets its size before the base loads the scene, so the menu is laid out for a
  // desktop from the start.
  void SetUp() override {
    window.resize(1280, 800);
    GalleryJourneyTest::SetUp();
  }
};

TEST_F(GalleryDesktopTest, FourAcrossAndTheWallInAColumn) {
  OpenGallery();
  // Four artworks across a desktop window.
  const QList<Cell*> cells = Bound();
  // Fatal, because cells[3] is read next.
  ASSERT_GE(cells.size(), 4);
  // Bound() sorts by y before x, so equal heights for cells 0 and 3 put cells 1 and 2 in the same
  // row as well.
  EXPECT_EQ(cells[0]->HostItem()->mapToScene({0, 0}).y(), cells[3]->HostItem()->mapToScene({0, 0}).y());
  Screenshot(QStringLiteral("community-gallery-desktop.png"));
  Tap(Part(cells[1], "galleryCellOpen"));
  ASSERT_TRUE(FramesUntil([&] {
    const QList<VornWallCellUI*> wall = Bound<VornWallCellUI>();
    return Shown(QStringLiteral("Wall")) && !wall.isEmpty() && wall.first()->ShownImageId() != 0;
  }));
  AwaitIdle();
  Screenshot(QStringLiteral("community-wall-desktop.png"));
  Tap(Part(Bound<VornWallCellUI>().first(), "wallCellDots"));
  Advance(0.5);
  Screenshot(QStringLiteral("community-three-dots-desktop.png"));
}

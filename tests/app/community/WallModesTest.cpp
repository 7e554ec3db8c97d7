/*
 * Opens the wall screen in two of its modes and checks what the person sees and what is asked of
 * the backend. The local wall is filled from artworks saved on the device and must send no
 * request. The featured wall is pointed at a deliberately slow server, to show that the back
 * button works while the list is still loading. Both tests set the mode through OpenWall and then
 * step frames until the screen has caught up.
 */
#include <QImage>

#include "CommunityFixture.h"
#include "app/artworks/VornImagesManager.h"
#include "app/community/VornWallCellUI.h"
#include "app/core/AppSettings.h"
#include "app/core/VornGameManager.h"
#include "engine/ui/TextRef.h"
#include "tests/engine/net/ScriptedHttpServer.h"

using namespace app;
using app::testing::CommunityTest;
using engine::nettest::ScriptedHttpServer;

namespace {

engine::Texture Filled(int side, QRgb colour) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(colour));
  return engine::Texture(image, engine::FilterMode::Point);
}

class WallModesTest : public CommunityTest {
 protected:
  // The mode is set before the screen is shown, so the wall finds it in place when it opens.
  void OpenWall(WallShowingMode mode) {
    VornGameManager::Instance()->wallShowingMode = mode;
    screens.Show(QStringLiteral("Wall"), QStringLiteral("Menu"));
  }
  // A cell whose image id is 0 has nothing to show yet; such cells and hidden ones are left out.
  QList<VornWallCellUI*> Shown() const {
    QList<VornWallCellUI*> cells;
    for (VornWallCellUI* cell : InItems<VornWallCellUI>())
      if (cell->ShownImageId() != 0 && cell->HostItem() && cell->HostItem()->isVisible()) cells.append(cell);
    return cells;
  }
  QString Text(VornWallCellUI* cell, const char* name) const {
    return engine::ui::TextRef(ItemIn(cell->HostItem(), QLatin1String(name))).Text();
  }
  // An item that does not exist counts as not visible, so a misspelt name would also satisfy
  // EXPECT_FALSE.
  bool Visible(VornWallCellUI* cell, const char* name) const {
    QQuickItem* item = ItemIn(cell->HostItem(), QLatin1String(name));
    return item && item->isVisible();
  }
};

TEST_F(WallModesTest, TheLocalWallShowsTheArtworksSavedOnTheDeviceAndAsksForNothing) {
  VornImagesManager* store = VornImagesManager::Instance();
  for (QRgb colour : {qRgb(200, 40, 40), qRgb(40, 160, 60)})
    store->SaveThisImageAndReturnName(Filled(64, colour), Filled(64, qRgb(10, 20, 30)), Filled(64, qRgba(0, 0, 0, 0)),
                                      Filled(32, colour), QStringLiteral("7"), VornImagesManager::ProductName() + "_7");
  // The saved files must be complete before the wall reads them.
  store->WaitForWrites();
  // Starts the count afresh, so the zero below speaks for the wall alone.
  ResetRequests();
  OpenWall(WallShowingMode::local);
  ASSERT_TRUE(FramesUntil([&] { return Shown().size() == 2; }));
  EXPECT_EQ(TextOf(QStringLiteral("wallTitle")), QStringLiteral("My Work"));
  EXPECT_EQ(Requests(QStringLiteral("/api/")), 0);
  VornWallCellUI* cell = Shown().first();
  // No likes, no menu, no one to follow: it is the user's own and not published.
  EXPECT_FALSE(Visible(cell, "wallCellLikes"));
  EXPECT_FALSE(Visible(cell, "wallCellHeart"));
  EXPECT_FALSE(Visible(cell, "wallCellDots"));
  EXPECT_FALSE(Visible(cell, "wallCellFollow"));
  EXPECT_FALSE(Text(cell, "wallCellTime").isEmpty());
  // Called directly because the button itself is hidden on this wall; the handler has to refuse by
  // itself as well.
  cell->FollowButtonPressed(true);
  EXPECT_EQ(ToastText(), QStringLiteral("You cant follow yourself"));
  cell->ThreeDotsPressed();
  EXPECT_EQ(ToastText(), QStringLiteral("Feature Disabled in local gallery viewing"));
  EXPECT_FALSE(screens.IsShown(QStringLiteral("ThreeDots"), QStringLiteral("Menu")));
}

TEST_F(WallModesTest, WhileTheWallsPageIsOnItsWayTheWayBackStaysOpen) {
  // A backend that takes its time over the wall's list.
  ScriptedHttpServer slow;
  ScriptedHttpServer::Reply late;
  late.body = R"({"count":0,"next":null,"previous":null,"results":[]})";
  late.delayMs = 3000;
  // The size word in the path depends on the screen height, so all three are scripted and their
  // hits are added up below.
  slow.Script("/api/galleries/images/small/", late);
  slow.Script("/api/galleries/images/medium/", late);
  slow.Script("/api/galleries/images/big/", late);
  AppSettings settings;
  settings.baseUrl = slow.Url().toString(QUrl::StripTrailingSlash);
  AppSettings::Set(settings);

  VornGameManager::Instance()->currentlySelectedWallUser = QStringLiteral("1");
  OpenWall(WallShowingMode::featured);
  ASSERT_TRUE(FramesUntil([&] { return ListBusy(); }));
  // The full preloader stays away while the list loads; only the list itself reports being busy.
  EXPECT_FALSE(Find<QQuickItem>(QStringLiteral("preloader"))->isVisible());
  Tap(QStringLiteral("wallBack"));
  ASSERT_TRUE(FramesUntil([&] { return !screens.IsShown(QStringLiteral("Wall"), QStringLiteral("Menu")); }));
  EXPECT_GE(slow.Hits("/api/galleries/images/small/") + slow.Hits("/api/galleries/images/medium/") + slow.Hits("/api/galleries/images/big/"), 1);
  // The settings outlive this test while the slow server does not, so they are pointed back to the
  // fixture's backend.
  AppSettings online;
  online.baseUrl = BaseUrl();
  AppSettings::Set(online);
}

}  // namespace

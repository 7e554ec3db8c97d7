#include "tests/app/media/MediaFixture.h"

#include "app/core/GameManager.h"
#include "app/media/VornMusicPlayerUI.h"
#include "app/scenes/SceneList.h"
#include "engine/io/SettingsStore.h"

namespace app::testing {

void MediaTest::SetUpTestSuite() {
  server::ServerConfig config;
  // The sample catalogue's line art is opaque, so the tutorials made from it show pictures
  // (the small generated set's is transparent and its videos come out black).
  config.seedSource = server::SeedSource::SampleContent;
  config.seedPicturesPerCategory = 2;
  StartServer(config, server::MediaSeed::Quick);
}

MediaTest::MediaTest() {
  // One settings store serves the whole process: each test starts from an empty one.
  engine::SettingsStore::Shared().DeleteAll();
  engine::SettingsStore::Shared().Save();
}

void MediaTest::StartMenu() {
  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_TRUE(Music() && Tutorials());
  // The busy indicator of the catalogue's loading takes every tap until it is gone.
  auto* busy = Find<QQuickItem>(QStringLiteral("preloader"));
  ASSERT_TRUE(FramesUntil([&] {
    GameManager* game = GameManager::Instance();
    return Music()->Library().music.results.size() == 4 && Tutorials()->TutorialCount() == 3 && game &&
           !game->LoadingCategories() && Requests(QStringLiteral("/api/resources/categories/")) > 0 && !busy->isVisible();
  }));
}

void MediaTest::Restart() {
  scenes.reset();
  loop.Step();
  ASSERT_FALSE(Music());
  scenes = std::make_unique<engine::SceneManager>(&qml, window.contentItem());
  InstallScenes(*scenes);
  ResetRequests();
  StartMenu();
}

void MediaTest::OpenMusicBar() {
  ASSERT_TRUE(screens.Show(QStringLiteral("MusicBar"), QStringLiteral("Utils")));
  ASSERT_TRUE(StepUntil([] { return VornMusicPlayerUI::instance() && VornMusicPlayerUI::instance()->RowCount() == 4; }));
  Advance(0.5);
  // Taps land where the rows are drawn: wait until the column has placed them all.
  ASSERT_TRUE(FramesUntil([&] {
    const QList<VornMusicCellUI*> cells = VornMusicPlayerUI::instance()->AllMusicCells();
    const QQuickItem* last = cells.back()->HostItem();
    return cells.size() == 4 && last->y() > 0 && last->parentItem()->height() >= last->y() + last->height();
  }));
  Frames(2);
}

VornMusicCellUI* MediaTest::Row(int id) const {
  for (VornMusicCellUI* cell : VornMusicPlayerUI::instance()->AllMusicCells())
    if (cell->GetTrack().id == id) return cell;
  return nullptr;
}

QQuickItem* MediaTest::InRow(int id, const char* control) const {
  VornMusicCellUI* cell = Row(id);
  return cell ? cell->HostItem()->findChild<QQuickItem*>(QString::fromLatin1(control)) : nullptr;
}

bool MediaTest::ShowsStop(int id) const {
  return InRow(id, "stopTrack")->isVisible() && !InRow(id, "playTrack")->isVisible();
}

}  // namespace app::testing

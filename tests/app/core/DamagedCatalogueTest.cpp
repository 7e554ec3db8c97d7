// An embedded catalogue whose database is garbage: before, the menu only said "No pictures to
// show yet". Now the person hears why and may start the catalogue afresh, the damaged file kept.
#include "app/core/AppSettings.h"
#include "app/core/EmbeddedBackend.h"
#include "app/core/GameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/io/AtomicFile.h"
#include "engine/ui/TextRef.h"
#include "tests/support/SceneFixture.h"

#include <QDir>
#include <QSignalSpy>

using namespace app;

namespace {

class DamagedCatalogueTest : public app::testing::SceneTest {
 protected:
  DamagedCatalogueTest() {
    EmbeddedBackend::SetConfigAdjustment([](server::ServerConfig& config) {
      config.seedSource = server::SeedSource::Generated;
      config.seedPicturesPerCategory = 2;
      config.seedImageSize = 64;
      config.seedMedia = server::MediaSeed::None;
      config.passwordCost = server::PasswordCost::Minimal;
    });
    AppSettings::Set({});  // no backend configured: the embedded one
  }
  ~DamagedCatalogueTest() override {
    EmbeddedBackend::Stop();
    EmbeddedBackend::SetConfigAdjustment({});
  }
};

TEST_F(DamagedCatalogueTest, TheMenuSaysWhatHappenedAndStartsTheCatalogueAfresh) {
  const QByteArray garbage = QByteArray("not a database at all ") + QByteArray(5000, '\x7f');
  ASSERT_TRUE(engine::AtomicFile::Write(EmbeddedBackend::DatabasePath(), garbage));
  QString baseUrl;
  ASSERT_FALSE(EmbeddedBackend::EnsureBaseUrl(baseUrl));
  EXPECT_TRUE(EmbeddedBackend::DatabaseMayBeDamaged());

  LoadAndStep(QStringLiteral("Main Menu"));
  VornUIUtilites* ui = VornUIUtilites::Instance();
  GameManager* game = GameManager::Instance();
  ASSERT_TRUE(ui && game);
  ASSERT_TRUE(StepUntil([&] { return ui->GetPopup()->IsShown(); }));
  EXPECT_EQ(engine::ui::TextRef(ui->GetContent()).Text(), GameManager::DamagedCatalogueText);

  QSignalSpy ready(game, &GameManager::categoriesReady);
  ui->OkButtonPressed();
  ASSERT_TRUE(StepUntil([&] { return ready.count() == 1; }, 120));
  EXPECT_GT(game->TotalCategories(), 0);
  EXPECT_FALSE(AppSettings::Current().baseUrl.isEmpty());
  // The damaged database is kept aside as it was.
  const QDir folder = QFileInfo(EmbeddedBackend::DatabasePath()).dir();
  const QStringList aside = folder.entryList({QStringLiteral("plumvale.sqlite3.damaged-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(engine::AtomicFile::Read(folder.filePath(aside.front())), garbage);
}

}  // namespace

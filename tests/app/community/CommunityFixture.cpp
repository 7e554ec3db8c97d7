/*
 * Puts the main menu on screen against a backend configured once per suite, and gives the tests
 * helpers that turn callback answers into plain return values. The constructor installs the test's
 * own account store, and SetUp then loads the scene and waits until its catalogue is in. The
 * helpers hand the services a callback that fills an optional, then step the loop until it holds a
 * value or the wait gives up.
 */
#include "CommunityFixture.h"

#include <QDir>

#include "app/core/GameManager.h"
#include "engine/ui/ScreenElement.h"

namespace app::testing {

void CommunityTest::SetUpTestSuite() {
  server::ServerConfig config;
  // Screenshots are for a person to look at: they get the app's own sample catalogue, whose
  // artworks look as in the app; the quick generated set is enough for everything else.
  if (qEnvironmentVariableIsSet("PLUMVALE_SCREENSHOT_DIR")) {
    config.seedSource = server::SeedSource::SampleContent;
  } else {
    config.seedSource = server::SeedSource::Generated;
    config.seedPicturesPerCategory = 2;
    config.seedImageSize = 64;
  }
  StartServer(config);
}

CommunityTest::CommunityTest() {
  // `store` is given a raw pointer to `plain`, so `plain` is created first. The header declares
  // them in the same order, which destroys `store` before `plain`.
  plain = std::make_unique<engine::SettingsStore>(QDir(data.path()).filePath(QStringLiteral("community.json")));
  store = std::make_unique<engine::ProtectedStore>(data.path(), plain.get(),
                                                   engine::ProtectedStore::KeySource::KeyFileOnly);
  VornUserManager::UseStore(store.get());
}

CommunityTest::~CommunityTest() {
  // The scenes go first, and the loop step lets work they left queued run while the store is still
  // in place. The manager is detached last, because the store itself is destroyed right after this
  // body.
  scenes.reset();
  loop.Step();
  VornUserManager::UseStore(nullptr);
}

void CommunityTest::SetUp() {
  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_NE(Gallery(), nullptr);
  ASSERT_NE(Users(), nullptr);
  // The busy indicator of the catalogue's loading takes every tap until it is gone.
  auto* busy = Find<QQuickItem>(QStringLiteral("preloader"));
  // Not loading is also true before the loading has begun, so a counted request is required as
  // well.
  ASSERT_TRUE(FramesUntil([&] {
    GameManager* game = GameManager::Instance();
    return game && !game->LoadingCategories() && Requests(QStringLiteral("/api/resources/categories/")) > 0 &&
           !busy->isVisible();
  }));
}

QString CommunityTest::SignInNewUser(const QString& name) {
  RegistrationUser registration;
  registration.username = name;
  registration.password = QStringLiteral("plum-Secret-42");
  registration.email = name + QStringLiteral("@example.org");
  Users()->GetUser().UpdateRegistrationUser(registration);
  std::optional<VornResponseStatus> registered;
  Users()->RegisterUser([&](VornResponseStatus status, const QString&, const QString&) { registered = status; });
  EXPECT_TRUE(StepUntil([&] { return registered.has_value(); }));
  // An empty optional equals no status, so a registration that was never answered fails here too.
  EXPECT_EQ(registered, VornResponseStatus::success);
  std::optional<VornResponseStatus> signedIn;
  Users()->SignInUser([&](VornResponseStatus status, const QString&, const QString&) { signedIn = status; });
  EXPECT_TRUE(StepUntil([&] { return signedIn.has_value(); }));
  EXPECT_TRUE(Users()->IsSignedIn());
  return Users()->GetUser().GetCurrentUser().user_id;
}

std::optional<bool> CommunityTest::FetchPage(Ordering orderBy, VornGalleryManager::Page page, int pageSize,
                                             const std::optional<QString>& userId,
                                             const std::optional<QString>& pictureId) {
  std::optional<bool> result;
  Gallery()->GetImagesForGallery(orderBy, page, pageSize, userId, std::nullopt, pictureId,
                                 [&](bool ok) { result = ok; });
  if (!StepUntil([&] { return result.has_value(); })) return std::nullopt;
  return result;
}

bool CommunityTest::ListBusy() const {
  QList<QQuickItem*> items{window.contentItem()};
  while (!items.isEmpty()) {
    QQuickItem* item = items.takeLast();
    // An item counts as visible only if its ancestors are too, so a spinner on a hidden screen is
    // passed over.
    if (item->objectName() == QLatin1String("listBusy") && item->isVisible()) return true;
    items.append(item->childItems());
  }
  return false;
}

void CommunityTest::AwaitIdle() {
  auto* busy = Find<QQuickItem>(QStringLiteral("preloader"));
  ASSERT_TRUE(FramesUntil([&] { return !busy->isVisible() && !ListBusy(); }));
}

void CommunityTest::DismissPopup() {
  // On a popup that asks a question, this is the answer yes.
  Ui()->OkButtonPressed();
  Advance(0.5);
}

}  // namespace app::testing

/*
 * Drives the challenge screens through the real scene: a server with generated data is started for
 * the suite, each test gets its own account store, and SetUp loads the main menu and waits until
 * it is idle. Tests then open the tab, switch lists, scroll to rows, tap and read text by object
 * name. Nearly every step polls frames until a condition holds, since requests and layout finish
 * later than the action that began them. OpenChallenges has to come before the helpers that need
 * the list's UI or its loaded challenges.
 */
#include "ChallengeScreensFixture.h"

#include <QDir>

#include "app/accounts/VornUserManager.h"
#include "app/core/GameManager.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/TextRef.h"

namespace app::testing {

// Google Test runs this once before the suite's first test, so the seed settings apply to all of
// its tests.
void ChallengeScreensTest::SetUpTestSuite() {
  server::ServerConfig config;
  config.seedSource = server::SeedSource::Generated;
  config.seedPicturesPerCategory = 2;
  config.seedImageSize = 192;
  StartServer(config);
}

// The first picture is taken at whatever size the window has, so it must already be 540 x 960 on
// entry; that size is put back at the end. The ten frames after a resize let the layout settle.
void ChallengeScreensTest::ScreenshotBoth(const QString& name) {
  Screenshot(name + QStringLiteral("-phone.png"));
  window.resize(1280, 800);
  Frames(10);
  Screenshot(name + QStringLiteral("-desktop.png"));
  window.resize(540, 960);
  Frames(10);
}

// The protected store is given a raw pointer to the plain one, so the plain store is created first
// and, being declared first, destroyed last. The store is installed here, before SetUp loads the
// scene.
ChallengeScreensTest::ChallengeScreensTest() {
  plain = std::make_unique<engine::SettingsStore>(QDir(data.path()).filePath(QStringLiteral("accounts.json")));
  store = std::make_unique<engine::ProtectedStore>(data.path(), plain.get(),
                                                   engine::ProtectedStore::KeySource::KeyFileOnly);
  VornUserManager::UseStore(store.get());
}

// The scenes go first and the loop gets one more turn while the store is still installed. The
// manager's pointer is then cleared before the members, and the store with them, are destroyed.
ChallengeScreensTest::~ChallengeScreensTest() {
  scenes.reset();
  loop.Step();
  VornUserManager::UseStore(nullptr);
}

void ChallengeScreensTest::SetUp() {
  LoadAndStep(QStringLiteral("Main Menu"));
  ASSERT_NE(VornChallengesManager::Instance(), nullptr);
  auto* busy = Find<QQuickItem>(QStringLiteral("preloader"));
  // Not loading would also hold before a load had begun, so at least one categories request must
  // have been seen too.
  ASSERT_TRUE(FramesUntil([&] {
    GameManager* game = GameManager::Instance();
    return game && !game->LoadingCategories() && Requests(QStringLiteral("/api/resources/categories/")) > 0 &&
           !busy->isVisible();
  }));
}

bool ChallengeScreensTest::Shown(const QString& name, const QString& category) const {
  return screens.IsShown(name, category);
}

bool ChallengeScreensTest::PopupShown() const { return Shown(QStringLiteral("Popup"), QStringLiteral("Utils")); }

bool ChallengeScreensTest::BusyShown() const {
  auto* busy = Find<QQuickItem>(QStringLiteral("preloader"));
  return (busy && busy->isVisible()) || Visible(QStringLiteral("listBusy"));
}

// The UI object is looked up anew on each poll, as it may not exist until the tab has opened. At
// least one row is required, so an empty list fails here. A failed ASSERT leaves only this helper,
// not the calling test.
void ChallengeScreensTest::OpenChallenges() {
  Tap(QStringLiteral("mainTab_3"));
  ASSERT_TRUE(FramesUntil([&] {
    auto* ui = Find<QObject>(QStringLiteral("challengeUI"));
    return ui && ui->property("count").toInt() > 0 && !BusyShown() && Shown(QStringLiteral("Challenge"));
  }));
}

// Needs the challenge UI to exist already. Unlike OpenChallenges it accepts an empty list, since a
// tab may have no rows.
void ChallengeScreensTest::PressTab(const QString& objectName) {
  auto* ui = Find<QObject>(QStringLiteral("challengeUI"));
  ASSERT_NE(ui, nullptr);
  Tap(objectName);
  ASSERT_TRUE(FramesUntil([&] { return !ui->property("previousReqSent").toBool() && !BusyShown(); }));
  Frames(3);
}

// The position in the held results is used as the grid index, so the view must show them in that
// same order. A challenge that isn't held leaves index at -1 and fails with its name.
void ChallengeScreensTest::ShowRow(const Challenge& challenge) {
  const auto& held = VornChallengesManager::Instance()->GetChallenges().challenge.results;
  int index = -1;
  for (size_t i = 0; i < held.size(); ++i)
    if (held[i].id == challenge.id) index = int(i);
  ASSERT_GE(index, 0) << challenge.name.toStdString();
  auto* list = Find<QQuickItem>(QStringLiteral("challengeRows"));
  ASSERT_NE(list, nullptr);
  // GridView.Contain
  QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4));
  // A grid creates cells only around its viewport, so the name item may appear some frames after
  // the jump.
  ASSERT_TRUE(FramesUntil([&] { return Visible(QStringLiteral("challengeName_") + QString::number(challenge.id)); }));
  // A list still moving takes a tap for itself.
  ASSERT_TRUE(FramesUntil([&] { return !list->property("moving").toBool(); }));
  Frames(2);
}

// Several items can share a name; one visible match is enough. Qt's visibility doesn't consider
// scrolling, so an item outside the window still counts.
bool ChallengeScreensTest::Visible(const QString& objectName) const {
  for (QQuickItem* item : ItemsNamed(objectName))
    if (item->isVisible()) return true;
  return false;
}

QList<QQuickItem*> ChallengeScreensTest::ItemsNamed(const QString& objectName) const {
  QList<QQuickItem*> found;
  // Walks depth first, parents before children, which fixes the order the callers see. A
  // std::function is used because the lambda has to call itself. The returned pointers stay owned
  // by the scene.
  std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
    if (item->objectName() == objectName) found << item;
    for (QQuickItem* child : item->childItems()) visit(child);
  };
  visit(window.contentItem());
  return found;
}

// Takes the first visible match and waits for its centre to lie inside the window; for a 100 x 40
// item that is its point (50, 20) mapped to the scene. Without a match the test is marked failed
// but goes on.
void ChallengeScreensTest::Tap(const QString& objectName) {
  for (QQuickItem* item : ItemsNamed(objectName))
    if (item->isVisible()) {
      // A row's buttons are laid out a frame after they show: a tap before would miss them.
      const QRectF window = this->window.contentItem()->boundingRect();
      FramesUntil([&] { return window.contains(item->mapToScene(QPointF(item->width() / 2, item->height() / 2))); });
      return SceneTest::Tap(item);
    }
  ADD_FAILURE() << "no visible item named " << objectName.toStdString();
}

QString ChallengeScreensTest::TextOf(const QString& objectName) const {
  QQuickItem* shown = nullptr;
  // A visible item replaces whatever was kept before, so the last visible match wins; if none is
  // visible, the first hidden one is kept. Hidden A, visible B, visible C gives C.
  for (QQuickItem* item : ItemsNamed(objectName))
    if (!shown || item->isVisible()) shown = item;
  if (shown && shown->inherits("QQuickAbstractButton")) return engine::ui::ButtonRef(shown).Label();
  return engine::ui::TextRef(shown).DisplayedText();
}

// Returns a copy of the first match, so the list must be loaded. ADD_FAILURE is used because
// ASSERT macros need a void function; the caller goes on with a default challenge.
Challenge ChallengeScreensTest::Seeded(const QString& name) const {
  for (const Challenge& challenge : VornChallengesManager::Instance()->GetChallenges().challenge.results)
    if (challenge.name == name) return challenge;
  ADD_FAILURE() << "no challenge " << name.toStdString() << " in the list";
  return {};
}

// Registration must succeed, so each call needs a name the server doesn't have yet. The account
// manager reads both forms from its held user, which is why they are stored there before each
// request.
void ChallengeScreensTest::SignIn(const QString& name) {
  VornUserManager* users = VornUserManager::Instance();
  RegistrationUser registration;
  registration.username = name;
  registration.password = QStringLiteral("a long secret 7");
  registration.email = name + QStringLiteral("@example.org");
  users->GetUser().UpdateRegistrationUser(registration);
  // Stays empty until the callback runs, which separates no answer yet from an answer that reports
  // failure.
  std::optional<VornResponseStatus> registered;
  users->RegisterUser([&](VornResponseStatus status, const QString&, const QString&) { registered = status; });
  ASSERT_TRUE(StepUntil([&] { return registered.has_value(); }));
  ASSERT_EQ(*registered, VornResponseStatus::success);
  User user;
  user.username = name;
  user.password = registration.password;
  users->GetUser().UpdateCurrentUser(user);
  std::optional<VornResponseStatus> signedIn;
  users->SignInUser([&](VornResponseStatus status, const QString&, const QString&) { signedIn = status; });
  ASSERT_TRUE(StepUntil([&] { return signedIn.has_value(); }));
  ASSERT_TRUE(users->IsSignedIn());
}

}  // namespace app::testing

#include <QCoreApplication>
#include <QQuickItem>
#include <QTimer>

#include "app/core/AppSettings.h"
#include "app/core/AppVersionManager.h"
#include "app/core/PlatformServices.h"
#include "tests/engine/net/ScriptedHttpServer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/platform/RecordingNativeDialog.h"
#include "tests/support/platform/RecordingUrlOpener.h"

namespace app::testing {
namespace {

using engine::nettest::ScriptedHttpServer;

// The intro scene of an app at version 0.1.0 against a backend of its own per test, announcing
// the version and urgency the test gives.
class VersionCheckTest : public SceneTest {
 protected:
  static void SetUpTestSuite() {}

  VersionCheckTest() : previousVersion(QCoreApplication::applicationVersion()) {
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    PlatformServices::UseUrlOpener(&opener);
  }
  ~VersionCheckTest() override {
    PlatformServices::UseNativeDialog(nullptr);
    PlatformServices::UseUrlOpener(nullptr);
    QCoreApplication::setApplicationVersion(previousVersion);
  }

  void StartBackend(const QString& version, const QString& upgradeType) {
    server::ServerConfig config;
    config.dataDir = backendData.path();
    config.seedSource = server::SeedSource::None;
    config.seedMedia = server::MediaSeed::None;
    config.passwordCost = server::PasswordCost::Minimal;
    config.appVersion = version;
    config.upgradeType = upgradeType;
    backend = std::make_unique<server::EmbeddedServer>(config);
    ASSERT_TRUE(backend->Start());
    UseBackend(backend->BaseUrl());
  }
  static void UseBackend(const QString& baseUrl) {
    AppSettings settings;
    settings.baseUrl = baseUrl;
    AppSettings::Set(settings);
  }

  // Loads the intro with the frame clock standing still, so that nothing but the check can move on.
  void StartIntro() {
    frame = 0;
    ASSERT_TRUE(scenes->LoadScene(0));
    Step(2);
    ASSERT_EQ(scenes->ActiveSceneIndex(), 0);
  }
  bool OnIntro() const { return scenes->ActiveSceneIndex() == 0; }
  // A button of the dialog drawn on screen: the items a repeater makes are found by their place
  // on screen, not as children.
  QQuickItem* DialogButton(const QString& name) const {
    std::function<QQuickItem*(QQuickItem*)> search = [&](QQuickItem* item) -> QQuickItem* {
      if (item->objectName() == name) return item;
      for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = search(child)) return found;
      return nullptr;
    };
    return search(window.contentItem());
  }
  // Lets the clock run again for `seconds`.
  void Wait(double seconds) {
    frame = 1.0 / 60.0;
    Advance(seconds);
    Step(2);
  }

  QString previousVersion;
  QTemporaryDir backendData;
  std::unique_ptr<server::EmbeddedServer> backend;
  engine::platform::RecordingNativeDialog dialogs;
  engine::platform::RecordingUrlOpener opener;
};

// What the backend announces, and what a person at version 0.1.0 then sees.
struct Announcement {
  const char* name;
  const char* version;
  const char* upgradeType;
  // Empty: the main menu loads at once, with no dialog.
  const char* title;
  bool canPostpone;
};

class VersionAnswerTest : public VersionCheckTest, public ::testing::WithParamInterface<Announcement> {};

TEST_P(VersionAnswerTest, MovesOnOrOffersTheUpdate) {
  const Announcement& a = GetParam();
  PlatformServices::UseNativeDialog(&dialogs);
  StartBackend(QString::fromLatin1(a.version), QString::fromLatin1(a.upgradeType));
  StartIntro();
  const QString title = QString::fromLatin1(a.title);
  if (title.isEmpty()) {
    ASSERT_TRUE(StepUntil([&] { return !OnIntro(); }));
    EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
    EXPECT_TRUE(dialogs.Shown().empty());
    return;
  }
  ASSERT_TRUE(StepUntil([&] { return !dialogs.Shown().empty(); }));
  const engine::platform::DialogRequest& dialog = dialogs.Shown().back();
  EXPECT_EQ(dialog.title, title);
  EXPECT_EQ(dialog.message, title == AppVersionManager::HardTitle ? AppVersionManager::HardMessage
                                                                 : AppVersionManager::OfferMessage);
  EXPECT_EQ(dialog.positiveButton, QStringLiteral("Sure"));
  EXPECT_EQ(dialog.destructiveButton.has_value(), a.canPostpone);
  // The intro's own timer does not take the person past the dialog.
  Wait(10);
  EXPECT_TRUE(OnIntro());

  if (a.canPostpone) {
    EXPECT_EQ(*dialog.destructiveButton, QStringLiteral("Maybe Later"));
  }

  ASSERT_TRUE(dialogs.PressPositive());
  ASSERT_EQ(opener.Opened().size(), 1u);
  EXPECT_EQ(opener.Opened().back(), QUrl(AppSettings::Current().storePage));
  if (!a.canPostpone) {
    Wait(10);
    EXPECT_TRUE(OnIntro()) << "the store page is the only way on";
    return;
  }
  // An optional update: the store page opens and the person goes on to the menu all the same.
  ASSERT_TRUE(StepUntil([&] { return !OnIntro(); }));
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
}

// "Maybe Later" goes on to the menu without opening the store page.
TEST_F(VersionCheckTest, MaybeLaterGoesOnWithoutTheStorePage) {
  PlatformServices::UseNativeDialog(&dialogs);
  StartBackend(QStringLiteral("2.3"), QStringLiteral("soft"));
  StartIntro();
  ASSERT_TRUE(StepUntil([&] { return !dialogs.Shown().empty(); }));
  ASSERT_TRUE(dialogs.PressDestructive());
  ASSERT_TRUE(StepUntil([&] { return !OnIntro(); }));
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
  EXPECT_TRUE(opener.Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Announcements, VersionAnswerTest,
    ::testing::Values(Announcement{"equal", "0.1", "hard", "", false},
                      Announcement{"older", "0.09", "hard", "", false},
                      Announcement{"hard", "9.9", "hard", "Mandatory Upgrade ", false},
                      Announcement{"soft", "2.3", "soft", "Update Available ", true},
                      Announcement{"other", "2.3", "someday", "Update Available ", false}),
    [](const ::testing::TestParamInfo<Announcement>& info) { return std::string(info.param.name); });

// When the check cannot decide, it says nothing and the intro's timer moves on after its four seconds.
TEST_F(VersionCheckTest, AVersionThatIsNoNumberLeavesItToTheIntrosTimer) {
  PlatformServices::UseNativeDialog(&dialogs);
  StartBackend(QStringLiteral("two point three"), QStringLiteral("hard"));
  StartIntro();
  auto* check = Find<AppVersionManager>(QStringLiteral("appVersionManager"));
  ASSERT_TRUE(check);
  ASSERT_TRUE(StepUntil([&] { return check->serverVersionModel.has_value(); }));
  Step(5);
  EXPECT_TRUE(OnIntro());
  Wait(3.8);
  EXPECT_TRUE(OnIntro());
  Wait(0.3);
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(VersionCheckTest, AFailingVersionRequestLeavesItToTheIntrosTimer) {
  PlatformServices::UseNativeDialog(&dialogs);
  ScriptedHttpServer backendDown;
  backendDown.Script("/", {200, "OK", {}, "up"});
  backendDown.Script("/api/configs/version/", {500, "Internal Server Error", {}, R"({"detail":"down"})"});
  UseBackend(backendDown.Url().toString(QUrl::StripTrailingSlash));
  StartIntro();
  ASSERT_TRUE(StepUntil([&] { return backendDown.Hits("/api/configs/version/") == 1; }));
  Step(5);
  EXPECT_TRUE(OnIntro());
  Wait(4.1);
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
  EXPECT_TRUE(dialogs.Shown().empty());
}

// Not a byte from the connection check: the person is told, and the only button quits.
TEST_F(VersionCheckTest, OfflineItSaysSoAndOkayQuits) {
  PlatformServices::UseNativeDialog(&dialogs);
  ScriptedHttpServer unreachable;
  ScriptedHttpServer::Reply drop;
  drop.dropAtOnce = true;
  unreachable.Script("/", drop);
  UseBackend(unreachable.Url().toString(QUrl::StripTrailingSlash));
  StartIntro();
  ASSERT_TRUE(StepUntil([&] { return !dialogs.Shown().empty(); }));
  const engine::platform::DialogRequest& dialog = dialogs.Shown().back();
  EXPECT_EQ(dialog.title, QStringLiteral("Error"));
  EXPECT_EQ(dialog.message, QStringLiteral("No Internet Connection \n Looks like you're offline \n "
                                           "Please connect to internet and try again"));
  EXPECT_EQ(dialog.positiveButton, QStringLiteral("Okay"));
  EXPECT_FALSE(dialog.destructiveButton);
  EXPECT_EQ(unreachable.Hits("/api/configs/version/"), 0);
  Wait(10);
  EXPECT_TRUE(OnIntro());

  // Okay ends the application's event loop; the fallback would end it with another code.
  QTimer press;
  press.setSingleShot(true);
  QObject::connect(&press, &QTimer::timeout, [&] { dialogs.PressPositive(); });
  QTimer fallback;
  fallback.setSingleShot(true);
  QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  press.start(0);
  fallback.start(20000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
}

// The update dialog as a person sees it, drawn by the app on the desktop; "Maybe Later" is tapped.
TEST_F(VersionCheckTest, TheUpdateDialogOnScreen) {
  StartBackend(QStringLiteral("2.3"), QStringLiteral("soft"));
  StartIntro();
  ASSERT_TRUE(FramesUntil([&] { return DialogButton(QStringLiteral("dialogDestructive")) != nullptr; }));
  Screenshot(QStringLiteral("update-dialog-phone.png"));
  window.resize(1280, 800);
  Screenshot(QStringLiteral("update-dialog-desktop.png"));
  window.resize(540, 960);
  Frames(2);
  Tap(DialogButton(QStringLiteral("dialogDestructive")));
  ASSERT_TRUE(StepUntil([&] { return !OnIntro(); }));
  EXPECT_EQ(scenes->ActiveSceneName(), QStringLiteral("Main Menu"));
  Frames(2);
  EXPECT_EQ(DialogButton(QStringLiteral("dialogDestructive")), nullptr) << "the dialog closed";
}

TEST_F(VersionCheckTest, TheMandatoryUpgradeOnScreen) {
  StartBackend(QStringLiteral("9.9"), QStringLiteral("hard"));
  StartIntro();
  ASSERT_TRUE(FramesUntil([&] { return DialogButton(QStringLiteral("dialogPositive")) != nullptr; }));
  EXPECT_EQ(DialogButton(QStringLiteral("dialogDestructive")), nullptr);
  Screenshot(QStringLiteral("mandatory-upgrade-phone.png"));
}

}  // namespace
}  // namespace app::testing

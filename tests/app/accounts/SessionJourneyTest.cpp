/*
 * Follows signed-in sessions across restarts: what is stored on sign-in, how the next start uses
 * it and what removes it or leaves it alone. The tests sign in through the panel, call Restart()
 * to rebuild everything from the data folder, and then read the manager's state, the popup and the
 * request counts. Sign-out removes the stored entry, while a refused password or an unreachable
 * server does not. The last test swaps the key source for a fake one that stops answering, to show
 * both answers to the offer of starting afresh.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include "AccountsFixture.h"
#include "app/accounts/SignInUIStateManager.h"
#include "app/accounts/VornSignInUpUI.h"
#include "app/core/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/TextRef.h"

using namespace app;
using app::testing::AccountsTest;

namespace {

const QString Password = QStringLiteral("plum-Secret-42");
const QString Welcome = QStringLiteral("Welcome to Plumvale");

using SessionTest = AccountsTest;

}  // namespace

TEST_F(SessionTest, SignUpSignInRestartSignOutRestart) {
  // A first start with nothing stored asks nothing and opens nothing.
  EXPECT_EQ(Requests(QStringLiteral("/api/accounts/")), 0);
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_FALSE(PopupShown());

  OpenSignInUp();
  Tap(QStringLiteral("showSignUp"));
  Type(QStringLiteral("signupUserName"), QStringLiteral("journey_ana"));
  Type(QStringLiteral("signupPassword"), Password);
  Type(QStringLiteral("signupEmail"), QStringLiteral("ana.journey@example.org"));
  Tap(QStringLiteral("signUpButton"));
  EXPECT_EQ(AwaitPopup(), VornSignInUpUI::CheckEmailText);
  // Read without waiting: the mail must already be in the outbox when the popup appears.
  EXPECT_TRUE(OutboxText().contains(QStringLiteral("ana.journey@example.org")));
  // Signing up does not sign in.
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_TRUE(Users()->GetUser().GetCurrentUser().token.isEmpty());
  Ui()->OkButtonPressed();
  Advance(0.5);

  // Enter in the password field submits the form.
  OpenSignInUp();
  Tap(QStringLiteral("showSignIn"));
  Type(QStringLiteral("signInUserName"), QStringLiteral("journey_ana"));
  Type(QStringLiteral("signInPassword"), Password);
  Find<QQuickItem>(QStringLiteral("signInPassword"))->forceActiveFocus();
  QTest::keyClick(&window, Qt::Key_Return);
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  EXPECT_EQ(ToastText(), QStringLiteral("Login Success"));
  EXPECT_EQ(AwaitPopup(), Welcome);
  EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Thanks"));
  EXPECT_FALSE(Users()->GetUser().GetCurrentUser().token.isEmpty());
  ASSERT_TRUE(StoredEntry().has_value());
  EXPECT_FALSE(Find<engine::ui::ScreenElement>(QStringLiteral("preloader"))->IsShown());

  // The token reaches the backend: the settings call is refused without it.
  std::optional<VornResponseStatus> settings;
  Users()->GetUserSettings([&](VornResponseStatus status, const QString&, const QString&) { settings = status; });
  ASSERT_TRUE(StepUntil([&] { return settings.has_value(); }));
  EXPECT_EQ(*settings, VornResponseStatus::success);
  ASSERT_TRUE(Users()->CurrentUserSettings().has_value());
  EXPECT_EQ(Users()->CurrentUserSettings()->username, QStringLiteral("journey_ana"));

  // A new start signs in again from the sealed entry, without typing, and greets.
  Restart();
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  EXPECT_EQ(AwaitPopup(), Welcome);
  EXPECT_EQ(Users()->Username(), QStringLiteral("journey_ana"));
  Advance(0.5);
  Screenshot(QStringLiteral("accounts-welcome-phone.png"));
  window.resize(1280, 800);
  Screenshot(QStringLiteral("accounts-welcome-desktop.png"));
  // Back from the desktop size; later screenshots and taps use the narrow window.
  window.resize(540, 960);
  EXPECT_TRUE(StepUntil([&] { return Users()->GetFollowedUsers().has_value(); }));
  // Restart() reset the counts, so this one request is the automatic sign-in.
  EXPECT_EQ(Requests(QStringLiteral("/api/accounts/auth/")), 1);

  // Signed in, the panel shows who is signed in instead of the forms.
  Ui()->OkButtonPressed();
  OpenSignInUp();
  EXPECT_TRUE(Find<QQuickItem>(QStringLiteral("signedInNotice"))->isVisible());
  const engine::ui::TextRef notice(Find(QStringLiteral("signedInNotice")));
  EXPECT_EQ(notice.Text(), SignInUIStateManager::Notice(QStringLiteral("journey_ana")));
  EXPECT_TRUE(notice.Text().contains(QStringLiteral("<b><i>journey_ana</b></i>")));
  EXPECT_TRUE(notice.DisplayedText().startsWith(QStringLiteral("You are already signed in as")))
      << notice.DisplayedText().toStdString();
  // The raw text carries markup for the name, and none of its angle brackets may reach the screen.
  EXPECT_FALSE(notice.DisplayedText().contains(QLatin1Char('<')));
  EXPECT_FALSE(Find<QQuickItem>(QStringLiteral("signInButton"))->isVisible());
  Screenshot(QStringLiteral("accounts-already-signed-in.png"));
  Ui()->GetSignUpInUI()->Hide(engine::ui::Animation::Instant);

  Users()->LogOutUser();
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_EQ(ToastText(), QStringLiteral("User Logged Out"));
  OpenSignInUp();
  EXPECT_FALSE(Find<QQuickItem>(QStringLiteral("signedInNotice"))->isVisible());
  EXPECT_TRUE(Find<QQuickItem>(QStringLiteral("signInButton"))->isVisible());
  Ui()->GetSignUpInUI()->Hide(engine::ui::Animation::Instant);
  // Sign-out must clear both places: the stored entry and the token in memory.
  EXPECT_FALSE(StoredEntry().has_value());
  EXPECT_TRUE(Users()->GetUser().GetCurrentUser().token.isEmpty());

  Restart();
  // Gives an automatic sign-in time to show itself, so the checks that follow mean that none was
  // tried.
  Advance(1);
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_EQ(Requests(QStringLiteral("/api/accounts/")), 0);
  EXPECT_FALSE(PopupShown());
}

TEST_F(SessionTest, WrongPasswordKeepsTheFormAndTheStoredEntry) {
  Register(QStringLiteral("wrong_pw_ben"), Password);
  SignInThroughPanel(QStringLiteral("wrong_pw_ben"), Password);
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  // Taken before the refused attempt and compared as a whole afterwards, so a stored wrong
  // password would be noticed.
  const std::optional<QString> stored = StoredEntry();
  ASSERT_TRUE(stored.has_value());
  Ui()->OkButtonPressed();
  Advance(0.5);

  SignInThroughPanel(QStringLiteral("wrong_pw_ben"), QStringLiteral("not-the-password"));
  EXPECT_EQ(AwaitPopup(), VornSignInUpUI::UnknownAccountText);
  EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Try Again"));
  EXPECT_FALSE(Find<engine::ui::ScreenElement>(QStringLiteral("preloader"))->IsShown());
  // A refused sign-in changes neither the signed-in state nor what is kept.
  EXPECT_TRUE(Users()->IsSignedIn());
  EXPECT_EQ(StoredEntry(), stored);

  Ui()->GetSignUpInUI()->Hide(engine::ui::Animation::Instant);
  Advance(0.5);
  Tap(QStringLiteral("popupOk"));
  // The panel was hidden before the tap, so Try Again is what reopened it.
  EXPECT_TRUE(Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));
  EXPECT_TRUE(Find<QQuickItem>(QStringLiteral("signInButton"))->isEnabled());
}

TEST_F(SessionTest, ServerDownAtLaunchKeepsTheEntryForTheNextStart) {
  Register(QStringLiteral("offline_cleo"), Password);
  SignInThroughPanel(QStringLiteral("offline_cleo"), Password);
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  const std::optional<QString> stored = StoredEntry();

  // A port that nothing listens on.
  QTcpServer closed;
  // With no port given the system picks a free one; closing the server right after leaves that
  // address refusing connections.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  AppSettings settings = AppSettings::Current();
  settings.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
  AppSettings::Set(settings);

  // The new base address is set before the restart, so the automatic sign-in is what meets the
  // dead port.
  Restart();
  EXPECT_EQ(AwaitPopup(), QStringLiteral("Login failed, please login again."));
  EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Ok"));
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_TRUE(StepUntil([&] { return !Find<engine::ui::ScreenElement>(QStringLiteral("preloader"))->IsShown(); }));
  // A failed automatic sign-in is no sign-out: the entry stays the same for a later start.
  EXPECT_EQ(StoredEntry(), stored);
}

TEST_F(SessionTest, LogsOfASignInJourneyHoldNoPasswordOrToken) {
  // Started before the registration so that the whole journey is captured.
  engine::LogCapture capture;
  Register(QStringLiteral("quiet_dora"), Password);
  SignInThroughPanel(QStringLiteral("quiet_dora"), Password);
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  const QString token = Users()->GetUser().GetCurrentUser().token;
  // Every string contains the empty one, so an empty token would make the check of each line fail.
  ASSERT_FALSE(token.isEmpty());
  Ui()->OkButtonPressed();
  // The wrong password contains the right one, so a log line with the refused attempt would be
  // caught by the same search.
  SignInThroughPanel(QStringLiteral("quiet_dora"), QStringLiteral("wrong-") + Password);
  AwaitPopup();
  Restart();
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  Users()->LogOutUser();

  // Without a captured line the loop would pass without testing anything.
  ASSERT_FALSE(capture.Lines().isEmpty());
  for (const QString& line : capture.Lines()) {
    EXPECT_FALSE(line.contains(Password)) << line.toStdString();
    EXPECT_FALSE(line.contains(token)) << line.toStdString();
  }
  // Nor any file of the data folder: the entry is sealed.
  QDirIterator files(data.path(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(Password.toUtf8())) << file.fileName().toStdString();
  }
  // Nor do the toast and the popup.
  EXPECT_FALSE(ToastText().contains(Password));
  EXPECT_FALSE(PopupText().contains(token));
}

TEST_F(SessionTest, KeyStoreGoneForGoodOffersToStartAfresh) {
  // A key store that sealed the entry at one start and never answers again.
  struct {
    bool answers = true;
    std::optional<QByteArray> key;
  } platform;
  // Reads the shared state by reference, so a later step of the test can change the answers. It
  // gives an error while off, the saved key if there is one, and NotFound before the first write.
  keyStore.read = [&](const QString&, const QString&) {
    engine::PlatformKeyStore::Answer answer;
    if (!platform.answers) answer.error = QStringLiteral("no key store service");
    else if (platform.key) answer = {engine::PlatformKeyStore::Answer::Kind::Found, *platform.key, {}};
    else answer.kind = engine::PlatformKeyStore::Answer::Kind::NotFound;
    return answer;
  };
  keyStore.write = [&](const QString&, const QString&, const QByteArray& key) -> std::optional<QString> {
    if (!platform.answers) return QStringLiteral("no key store service");
    platform.key = key;
    return std::nullopt;
  };
  // Only a rebuilt store takes up this source, so it works from the Restart() below; the key file
  // is deleted first so that the old key cannot serve instead.
  keySource = engine::ProtectedStore::KeySource::PlatformKeyStoreFirst;
  Register(QStringLiteral("afresh_dora"), Password);
  QFile::remove(store->KeyFilePath());
  Restart();
  SignInThroughPanel(QStringLiteral("afresh_dora"), Password);
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  EXPECT_EQ(AwaitPopup(), Welcome);
  // A written key shows that the platform store was really used to seal the entry.
  ASSERT_TRUE(platform.key.has_value());
  const QString sealedPath = store->DataFilePath();
  QFile sealedFile(sealedPath);
  ASSERT_TRUE(sealedFile.open(QIODevice::ReadOnly));
  // The sealed bytes are kept to tell later whether the file was left alone or moved unchanged.
  const QByteArray sealed = sealedFile.readAll();
  sealedFile.close();
  // Lists the folder anew on each call.
  const auto setAside = [&] { return QDir(data.path()).entryList({QStringLiteral("protected.dat.set-aside-*")}); };

  platform.answers = false;
  Restart();
  Advance(1);
  // The entry cannot be opened, so the start stays signed out without a request or popup; the
  // offer comes only with the next sign-in.
  EXPECT_FALSE(Users()->IsSignedIn());
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(Requests(QStringLiteral("/api/accounts/auth/")), 0);

  // Declined: the sign-in holds for this run, and nothing on disk changes.
  SignInThroughPanel(QStringLiteral("afresh_dora"), Password);
  EXPECT_EQ(AwaitPopup(), VornUserManager::StartAfreshText);
  EXPECT_TRUE(Users()->IsSignedIn());
  Advance(0.5);
  Frames(2);
  Tap(QStringLiteral("popupCancel"));
  EXPECT_TRUE(setAside().isEmpty());
  ASSERT_TRUE(sealedFile.open(QIODevice::ReadOnly));
  // Equal bytes prove that declining wrote nothing over the locked file.
  EXPECT_EQ(sealedFile.readAll(), sealed);
  sealedFile.close();

  Restart();
  Advance(1);
  // After declining, the new sign-in was kept nowhere on disk, so this start has nothing it can
  // open.
  EXPECT_FALSE(Users()->IsSignedIn());

  // Accepted: the locked file is kept aside and the next start signs in again by itself.
  SignInThroughPanel(QStringLiteral("afresh_dora"), Password);
  EXPECT_EQ(AwaitPopup(), VornUserManager::StartAfreshText);
  Advance(0.5);
  Frames(2);
  Screenshot(QStringLiteral("accounts-start-afresh.png"));
  Tap(QStringLiteral("popupOk"));
  EXPECT_EQ(ToastText(), QStringLiteral("You will stay signed in on this device."));
  const QStringList aside = setAside();
  ASSERT_EQ(aside.size(), 1);
  QFile asideFile(QDir(data.path()).filePath(aside.first()));
  ASSERT_TRUE(asideFile.open(QIODevice::ReadOnly));
  // The set-aside file holds the first sealed bytes, so the entry is moved rather than lost.
  EXPECT_EQ(asideFile.readAll(), sealed);

  Restart();
  // The fake store still does not answer, so this sign-in shows that the new entry opens without
  // it.
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  EXPECT_EQ(AwaitPopup(), Welcome);
  EXPECT_EQ(Users()->Username(), QStringLiteral("afresh_dora"));
}

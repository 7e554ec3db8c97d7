/*
 * Checks the sign-in, sign-up and password forms through the panel, and beside them the plain
 * input and merge rules. Empty sign-in fields are stopped in the client with a toast, while
 * sign-up and reset input goes to the backend, whose message comes back in a popup. The popup's
 * button then says either Ok or Try Again, and in the reset test the latter brings the form back.
 * One test points the settings at a scripted server before it signs in, to control the answers.
 */
#include <QQmlComponent>
#include <QTest>
#include <memory>

#include "AccountsFixture.h"
#include "app/accounts/ShowPass.h"
#include "app/accounts/VornSignInUpUI.h"
#include "app/core/AppSettings.h"
#include "engine/ui/InputFieldRef.h"
#include "engine/ui/ScreenElement.h"
#include "tests/engine/net/ScriptedHttpServer.h"

using namespace app;
using app::testing::AccountsTest;
using Status = VornSignInUpUI::InputStatus;

namespace {

class FormsTest : public AccountsTest {
 protected:
  bool PreloaderShown() const { return Find<engine::ui::ScreenElement>(QStringLiteral("preloader"))->IsShown(); }
  VornSignInUpUI* Form() const { return Find<VornSignInUpUI>(QStringLiteral("signInUpUI")); }
};

}  // namespace

TEST_F(FormsTest, EmptySignInFieldsSendNothing) {
  // The name is empty, then the password, then both; typing replaces the text left by the previous
  // case.
  const std::pair<QString, QString> cases[] = {{{}, QStringLiteral("pw")}, {QStringLiteral("ana"), {}}, {{}, {}}};
  for (const auto& [name, password] : cases) {
    SignInThroughPanel(name, password);
    Step();
    EXPECT_EQ(ToastText(), VornSignInUpUI::FillInAllFieldsText);
    EXPECT_FALSE(PopupShown());
  }
  Screenshot(QStringLiteral("accounts-signin-validation.png"));
  EXPECT_EQ(Requests(QStringLiteral("/api/accounts/auth/")), 0);
}

TEST_F(FormsTest, BadSignUpInputShowsTheBackendsMessage) {
  // The first row leaves all fields blank and expects the user name's message first; the other
  // rows have one bad field each. The long name has 151 characters, one over the limit. The long
  // address has 250 + 12 = 262 and gets the same message as one without an @.
  const struct {
    const char* what;
    QString name, password, email, expected;
  } cases[] = {
      {"empty fields", {}, {}, {}, QStringLiteral("Username: This field may not be blank.")},
      {"long name", QString(151, QLatin1Char('n')), QStringLiteral("long-enough-pw"), QStringLiteral("n@example.org"),
       QStringLiteral("Username: Ensure this field has no more than 150 characters.")},
      {"non-ASCII name", QStringLiteral("Zoë Ünal"), QStringLiteral("long-enough-pw"), QStringLiteral("z@example.org"),
       QStringLiteral("Username: Enter a valid username.")},
      {"e-mail without @", QStringLiteral("mail_less"), QStringLiteral("long-enough-pw"),
       QStringLiteral("example.org"), QStringLiteral("Email: Enter a valid email address.")},
      {"long e-mail", QStringLiteral("long_mail"), QStringLiteral("long-enough-pw"),
       QString(250, QLatin1Char('m')) + QStringLiteral("@example.org"), QStringLiteral("Email: Enter a valid email address.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenSignInUp();
    Tap(QStringLiteral("showSignUp"));
    Type(QStringLiteral("signupUserName"), c.name);
    Type(QStringLiteral("signupPassword"), c.password);
    Type(QStringLiteral("signupEmail"), c.email);
    Tap(QStringLiteral("signUpButton"));
    // A prefix match, because the popup may go on with messages for further fields, as with the
    // blank row.
    EXPECT_TRUE(AwaitPopup().startsWith(c.expected)) << PopupText().toStdString();
    if (c.name.isEmpty()) {
      Advance(0.5);
      Screenshot(QStringLiteral("accounts-signup-blank-name.png"));
    }
    EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Ok"));
    EXPECT_TRUE(StepUntil([&] { return !PreloaderShown(); }));
    EXPECT_FALSE(Form()->IsBusy());
    Ui()->OkButtonPressed();
    Advance(0.5);
  }
  EXPECT_FALSE(Users()->IsSignedIn());
}

TEST_F(FormsTest, BrokenBackendAnswersEndInAPopupNotAStuckIndicator) {
  engine::nettest::ScriptedHttpServer broken;
  // The 500 answer carries HTML instead of JSON, and its body must not reach the user: the popup
  // shows the fixed no-internet text.
  broken.Script("/api/accounts/auth/", {500, "Internal Server Error", {}, "<html>oops</html>"});
  broken.Script("/api/accounts/register/", {200, "OK", {}, "not json at all"});
  // Copies the current settings so that only the base address changes; the trailing slash goes
  // because request paths begin with one.
  AppSettings settings = AppSettings::Current();
  settings.baseUrl = broken.Url().toString(QUrl::StripTrailingSlash);
  AppSettings::Set(settings);

  SignInThroughPanel(QStringLiteral("ana"), QStringLiteral("pw-pw-pw-pw"));
  // Pressed again while the first is in flight: one request only.
  Tap(QStringLiteral("signInButton"));
  EXPECT_EQ(AwaitPopup(), VornUIUtilites::NoInternetText);
  EXPECT_EQ(broken.Hits("/api/accounts/auth/"), 1);
  EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Try Again"));
  EXPECT_TRUE(StepUntil([&] { return !PreloaderShown(); }));
  EXPECT_FALSE(Users()->IsSignedIn());
}

TEST_F(FormsTest, PasswordResetSendsTheKeyByMail) {
  Register(QStringLiteral("reset_fay"), QStringLiteral("reset-password-1"));
  OpenSignInUp();
  Tap(QStringLiteral("forgotPasswordButton"));
  Advance(0.5);
  Frames(2);
  ASSERT_TRUE(Shown(QStringLiteral("ForgotPassword"), QStringLiteral("Utils")));
  Type(QStringLiteral("forgottenEmail"), QStringLiteral("reset_fay@example.org"));
  Tap(QStringLiteral("forgotSubmit"));
  EXPECT_EQ(AwaitPopup(), VornSignInUpUI::CheckEmailText);
  // The backend writes the key after it has answered, so the answer's timing tells nothing.
  EXPECT_TRUE(StepUntil([&] { return OutboxText().contains(QStringLiteral("/api/accounts/restore/password/confirm/")); }));
  EXPECT_TRUE(OutboxText().contains(QStringLiteral("reset_fay@example.org")));
  Ui()->OkButtonPressed();
  Advance(0.5);

  // A malformed address is the backend's to refuse; "Try Again" brings the form back.
  Ui()->GetSignUpInUI()->Hide(engine::ui::Animation::Instant);
  Type(QStringLiteral("forgottenEmail"), QStringLiteral("no-at-sign"));
  Tap(QStringLiteral("forgotSubmit"));
  EXPECT_EQ(AwaitPopup(), QStringLiteral("Email: Enter a valid email address."));
  EXPECT_EQ(TextOf(QStringLiteral("popupOk")), QStringLiteral("Try Again"));
  Advance(0.5);
  Tap(QStringLiteral("popupOk"));
  Advance(0.5);
  // The sign-in panel was hidden before the submit, so finding it shown proves that Try Again
  // reopened it.
  EXPECT_TRUE(Shown(QStringLiteral("SignInUp"), QStringLiteral("Utils")));
  EXPECT_TRUE(Shown(QStringLiteral("ForgotPassword"), QStringLiteral("Utils")));
}

TEST_F(FormsTest, ShowPassTogglesTheMask) {
  OpenSignInUp();
  const engine::ui::InputFieldRef field(Find(QStringLiteral("signInPassword")));
  EXPECT_EQ(field.GetContentType(), engine::ui::ContentType::Password);
  Tap(QStringLiteral("signInShowPass"));
  EXPECT_EQ(field.GetContentType(), engine::ui::ContentType::Standard);
  Tap(QStringLiteral("signInShowPass"));
  EXPECT_EQ(field.GetContentType(), engine::ui::ContentType::Password);
}

TEST_F(FormsTest, TabMovesFromNameToPasswordPastTheEye) {
  OpenSignInUp();
  Find<QQuickItem>(QStringLiteral("signInUserName"))->forceActiveFocus();
  // The key goes to the window and acts on the focused item, so the name field needs focus first.
  QTest::keyClick(&window, Qt::Key_Tab);
  EXPECT_TRUE(Find<QQuickItem>(QStringLiteral("signInPassword"))->hasActiveFocus());
}

// The checks run in the order empty, space, required character, and the first that fails decides.
// "a b" with a required @ breaks two rules and reports HasSpace. With spaces allowed and nothing
// required, the same text is valid.
TEST(CheckInputField, TestsInOrder) {
  const struct {
    QString text;
    bool spaces;
    QString mustHave;
    Status expected;
  } cases[] = {
      {{}, true, QStringLiteral("@"), Status::IsEmpty},
      {QStringLiteral("a b"), true, QStringLiteral("@"), Status::HasSpace},
      {QStringLiteral("a b"), false, {}, Status::ValidInput},
      {QStringLiteral("ab"), true, QStringLiteral("@"), Status::InvalidCharacters},
      {QStringLiteral("a@b"), true, QStringLiteral("@"), Status::ValidInput},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VornSignInUpUI::CheckInputField(c.text, c.spaces, c.mustHave), c.expected) << c.text.toStdString();
}

TEST(VornUser, MergeKeepsWhatTheAnswerLeavesOut) {
  VornUser user;
  User typed;
  typed.username = QStringLiteral("ana");
  typed.password = QStringLiteral("typed");
  user.UpdateCurrentUser(typed);
  // Values present in the answer are merged in: token, id and e-mail are set, the absent password
  // stays, and the empty username does not replace "ana".
  user.UpdateCurrentUser(QStringLiteral(R"({"token":"t1","user_id":"7","email":"a@b.c","username":""})"));
  EXPECT_EQ(user.GetCurrentUser().token, QStringLiteral("t1"));
  EXPECT_EQ(user.GetCurrentUser().password, QStringLiteral("typed"));
  EXPECT_EQ(user.GetCurrentUser().username, QStringLiteral("ana"));
  // Text that does not parse leaves the user as it was.
  user.UpdateCurrentUser(QStringLiteral("not json"));
  EXPECT_EQ(user.GetCurrentUser().user_id, QStringLiteral("7"));
  // Registration data is kept apart from the current user, so it is still blank and is written
  // with all three keys.
  EXPECT_EQ(user.GetRegistrationUserJson(), QStringLiteral(R"({"username":"","password":"","email":""})"));
}

TEST_F(FormsTest, SignInButtonsElsewhereRestWhileSignedIn) {
  QQmlComponent template_(&qml);
  template_.setData(R"(
      import QtQuick
      import Plumvale.Engine.Ui
      import Plumvale.Accounts
      PvButton {
          objectName: "elsewhereSignIn"
          text: "Sign in"
          Rectangle { id: looks; objectName: "elsewhereLooks"; anchors.fill: parent }
          HideButtonIfSignedIn { group: looks }
      })",
                    QUrl(QStringLiteral("qrc:/ElsewhereSignIn.qml")));
  // setParentItem() gives the button only a visual parent, so the unique_ptr keeps ownership and
  // deletes it before the fixture removes the window.
  std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem*>(template_.create()));
  ASSERT_NE(button, nullptr) << template_.errorString().toStdString();
  button->setParentItem(window.contentItem());
  Step();
  auto* looks = button->findChild<QQuickItem*>(QStringLiteral("elsewhereLooks"));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(looks->opacity(), 1.0);

  Register(QStringLiteral("elsewhere_eve"), QStringLiteral("eve-Secret-7"));
  SignInThroughPanel(QStringLiteral("elsewhere_eve"), QStringLiteral("eve-Secret-7"));
  ASSERT_TRUE(StepUntil([&] { return Users()->IsSignedIn(); }));
  EXPECT_FALSE(button->isEnabled());
  // Hiding takes two parts: the group goes to opacity 0 and the button itself is disabled, since a
  // transparent item still takes taps.
  EXPECT_EQ(looks->opacity(), 0.0);

  Users()->LogOutUser();
  // No loop step in between: signing out must update the button at once.
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(looks->opacity(), 1.0);
}

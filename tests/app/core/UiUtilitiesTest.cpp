/*
 * Drives the popup and busy indicator of one shared UI object inside the loaded "Sharing" scene,
 * then the failure reports that appear in that same popup. Each test makes a call, moves the frame
 * loop on where time matters, and reads the result back from the text and button items. Time-outs
 * run on loop time that the test advances, while the network test steps until its request is done.
 */
#include "app/core/FailureReport.h"
#include "app/core/VornUIUtilites.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/TextRef.h"
#include "tests/support/SceneFixture.h"

#include <QTcpServer>

using namespace app;

namespace {

class UiUtilitiesTest : public app::testing::SceneTest {
 protected:
  // The scene is loaded before the instance is fetched. A null instance ends the test here, before
  // the helpers below use ui unchecked.
  void SetUp() override {
    LoadAndStep(QStringLiteral("Sharing"));
    ui = VornUIUtilites::Instance();
    ASSERT_NE(ui, nullptr);
  }
  QString PopupText() const { return engine::ui::TextRef(ui->GetContent()).Text(); }
  bool PopupShown() const { return ui->GetPopup()->IsShown(); }
  // Qt reports an item as visible only if its ancestors are too, so a true result also means the
  // popup around a button is showing. The object must be a QQuickItem, as the cast is not checked.
  bool Visible(QObject* item) const { return qobject_cast<QQuickItem*>(item)->isVisible(); }

  VornUIUtilites* ui = nullptr;
};

}  // namespace

TEST_F(UiUtilitiesTest, PopupTextAndButtons) {
  // With the first argument true the popup shows the fixed offline text, ignores the title given
  // and hides both buttons.
  ui->ShowDialogue(true, QStringLiteral("ignored title"), QString(), QString(), QString(), nullptr);
  loop.Advance(0.5);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(PopupText(), VornUIUtilites::NoInternetText);
  EXPECT_FALSE(Visible(ui->GetOkBtn()));
  EXPECT_FALSE(Visible(ui->GetCancelBtn()));

  // Text and labels are checked without stepping the loop, so ShowDialogue has to set them before
  // it returns.
  ui->ShowDialogue(false, {}, QStringLiteral("Delete it?"), QStringLiteral("Yes"), QStringLiteral("No"), nullptr);
  EXPECT_EQ(PopupText(), QStringLiteral("Delete it?"));
  EXPECT_TRUE(Visible(ui->GetOkBtn()));
  EXPECT_EQ(engine::ui::ButtonRef(ui->GetOkBtn()).Label(), QStringLiteral("Yes"));
  EXPECT_EQ(engine::ui::ButtonRef(ui->GetCancelBtn()).Label(), QStringLiteral("No"));

  // The app's own notes may carry markup; anything else shows its tags as written.
  const QString note = QStringLiteral("<b>Note</b> Solid colours only");
  ui->ShowDialogue(false, {}, note, QStringLiteral("OK"), {}, nullptr, VornUIUtilites::Content::Markup);
  EXPECT_EQ(engine::ui::TextRef(ui->GetContent()).DisplayedText(), QStringLiteral("Note Solid colours only"));
  ui->ShowDialogue(false, {}, note, QStringLiteral("OK"), {}, nullptr);
  EXPECT_EQ(engine::ui::TextRef(ui->GetContent()).DisplayedText(), note);
}

TEST_F(UiUtilitiesTest, CallbackRunsOnceAndNeverAfterClose) {
  std::vector<bool> answers;
  // Each answer is appended, true for OK and false for Cancel, so the vector shows both how often
  // and with what the callback ran.
  auto record = [&](bool ok) { answers.push_back(ok); };

  ui->ShowDialogue(false, {}, QStringLiteral("Sure?"), QStringLiteral("OK"), QStringLiteral("Cancel"), record);
  loop.Advance(0.5);
  // Through the popup's own button, as a tap would.
  ASSERT_TRUE(engine::ui::ButtonRef(ui->GetOkBtn()).Click());
  ui->OkButtonPressed();  // a second press after the popup closed
  EXPECT_EQ(answers, std::vector<bool>{true});
  loop.Advance(0.5);
  // The popup has to be hidden half a second after the press; nothing is asked of it at the press
  // itself.
  EXPECT_FALSE(PopupShown());

  ui->ShowDialogue(false, {}, QStringLiteral("Sure?"), QStringLiteral("OK"), QStringLiteral("Cancel"), record);
  ui->CancelButtonPressed();
  ui->CancelButtonPressed();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));

  ui->ShowDialogue(false, {}, QStringLiteral("Sure?"), QStringLiteral("OK"), {}, record);
  // Closing gives no answer and also gives up the callback, so the OK press after it leaves the
  // count at 2.
  ui->CloseButtonPressed();
  ui->OkButtonPressed();
  EXPECT_EQ(answers.size(), 2u);

  // A new popup drops the earlier callback uncalled.
  int replaced = 0;
  ui->ShowDialogue(false, {}, QStringLiteral("first"), QStringLiteral("OK"), {}, [&](bool) { ++replaced; });
  ui->ShowDialogue(false, {}, QStringLiteral("second"), QStringLiteral("OK"), {}, record);
  ui->OkButtonPressed();
  EXPECT_EQ(replaced, 0);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
}

TEST_F(UiUtilitiesTest, BusyIndicatorTimesOutAfterTwentyFiveSeconds) {
  ui->ShowPreloader();
  loop.Step();
  EXPECT_TRUE(ui->GetPreloader()->IsShown());
  loop.Advance(10, 0.1);
  ui->ShowPreloader();  // a second show keeps the running time-out
  // This brings the clock to about 24.8 s since the first show, just short of the limit, and the
  // next 0.4 s takes it past 25. Had the second show restarted the time-out, it would end near 35
  // s and the checks below would fail.
  loop.Advance(14.8, 0.1);
  EXPECT_FALSE(PopupShown());
  loop.Advance(0.4, 0.1);
  EXPECT_FALSE(ui->GetPreloader()->IsShown());
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(PopupText(), VornUIUtilites::TimeOutText);
  EXPECT_TRUE(Visible(ui->GetOkBtn()));
  EXPECT_FALSE(Visible(ui->GetCancelBtn()));
  // The time-out popup must leave no callback waiting, so its OK button has nothing to answer.
  EXPECT_FALSE(ui->HasPendingCallback());

  // The time-out popup is closed first, so that a popup seen at the end could only be a new one.
  // Hiding the indicator after 5 s must cancel its time-out, as 35 s pass in all.
  ui->CloseButtonPressed();
  ui->ShowPreloader();
  loop.Advance(5, 0.1);
  ui->HidePreloader();
  loop.Advance(30, 0.1);
  EXPECT_FALSE(PopupShown());
}

TEST_F(UiUtilitiesTest, FailureReportShowsTheServersMessageOrTheOfflineText) {
  // A real error answer of the backend.
  engine::WebRequest missing(engine::WebRequest::Method::Get,
                               QUrl(BaseUrl() + QStringLiteral("/api/resources/image/big/999999/")));
  missing.Send();
  ASSERT_TRUE(StepUntil([&] { return missing.IsDone(); }));
  EXPECT_FALSE(FailureReport::Succeeded(missing));
  const auto message = FailureReport::Message(missing);
  ASSERT_TRUE(message);
  // The generic text would mean that the server's own message was not read from the answer.
  EXPECT_NE(*message, QStringLiteral("Unknown Error"));
  EXPECT_FALSE(FailureReport::Show(missing));
  EXPECT_EQ(PopupText(), *message);
  EXPECT_FALSE(Visible(ui->GetCancelBtn()));

  // No answer at all: nothing listens on this port once the probe server is gone.
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // The system picks a free port when none is named, and the number must be read while the probe
    // is still listening.
    closedPort = probe.serverPort();
  }
  engine::WebRequest offline(engine::WebRequest::Method::Get,
                               QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(closedPort)));
  offline.Send();
  ASSERT_TRUE(StepUntil([&] { return offline.IsDone(); }));
  // Without an answer there is no message to pass on, and Show falls back to the offline text.
  EXPECT_FALSE(FailureReport::Message(offline));
  FailureReport::Show(offline);
  EXPECT_EQ(PopupText(), VornUIUtilites::NoInternetText);
}

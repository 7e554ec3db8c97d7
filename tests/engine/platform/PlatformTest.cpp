/*
 * Exercises the desktop versions of the platform services, the simulated ads and the recording
 * doubles that stand in for such services in tests. Requests are made with a callback or a signal
 * spy, and the test then moves things along itself: by stepping or advancing the frame loop, by
 * processing Qt events, or by telling a double to answer. Files go into a temporary folder that
 * belongs to the single test. Failure cases are provoked with real obstacles, such as a plain file
 * where a folder is needed.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/DesktopPhotoGallery.h"
#include "engine/platform/DesktopShareSheet.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/InAppNativeDialog.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/PhotoPicker.h"
#include "tests/support/platform/RecordingAds.h"
#include "tests/support/platform/RecordingNativeDialog.h"
#include "tests/support/platform/RecordingPhotoPicker.h"
#include "tests/support/platform/RecordingShareSheet.h"
#include "tests/support/platform/RecordingUrlOpener.h"
#include "engine/platform/SimulatedAd.h"
#include "engine/platform/SimulatedAds.h"
#include "tests/support/Contrast.h"
#include "engine/ui/Install.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Width and height differ by default, so a saved picture with its sides swapped would be noticed.
engine::Texture Picture(int w = 8, int h = 4) {
  return engine::Texture(w, h, {200, 40, 120, 255});
}

class PlatformTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
  // folder.
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  // The gallery and the share sheet answer when this loop is stepped, and ad loading takes its
  // time from it.
  FrameLoop loop;
  QTemporaryDir folder;
};

}  // namespace

TEST_F(PlatformTest, GallerySavesUnderPlumvaleWithASafeNameAndReportsFailures) {
  DesktopPhotoGallery gallery{PictureWriter(folder.path())};
  std::vector<PlatformResult> results;
  gallery.Save(Picture(), "../../etc/passwd", [&](PlatformResult r) { results.push_back(r); });
  EXPECT_TRUE(results.empty()) << "the answer comes later";
  loop.Step();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].succeeded) << results[0].error.toStdString();
  // Slashes turn into underscores and the leading dots are gone, so "../../etc/passwd" becomes
  // "_.._etc_passwd.png" and stays inside the Plumvale folder.
  const QString saved = folder.filePath("Plumvale/_.._etc_passwd.png");
  EXPECT_EQ(QImage(saved).size(), QSize(8, 4));

  // An empty texture cannot be saved. Its answer and that of the blocked gallery wait for the same
  // Step and arrive in the order of the calls, as results 1 and 2.
  gallery.Save(engine::Texture(), "empty", [&](PlatformResult r) { results.push_back(r); });
  QFile blocker(folder.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  // No folder can be made beneath a plain file, so saving must fail, and the error must name the
  // path that was in the way.
  DesktopPhotoGallery blocked{PictureWriter(folder.filePath("blocked"))};
  blocked.Save(Picture(), "x", [&](PlatformResult r) { results.push_back(r); });
  loop.Step();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_FALSE(results[1].succeeded);
  EXPECT_FALSE(results[2].succeeded);
  EXPECT_TRUE(results[2].error.contains("blocked")) << results[2].error.toStdString();
}

TEST_F(PlatformTest, ShareSheetPutsTheImageInSharedAndTheTextOnTheClipboard) {
  DesktopShareSheet sheet{PictureWriter(folder.path())};
  std::optional<PlatformResult> result;
  sheet.Share({"Try it!", "https://example.org/app", Picture()}, [&](PlatformResult r) { result = r; });
  loop.Step();
  ASSERT_TRUE(result && result->succeeded) << (result ? result->error.toStdString() : "no answer");
  // Only the folder is compared, since the sheet picks the file name itself.
  EXPECT_TRUE(sheet.LastImagePath().startsWith(folder.filePath("Plumvale/Shared/")));
  EXPECT_TRUE(QFile::exists(sheet.LastImagePath()));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Try it!\nhttps://example.org/app");

  // There is nothing to share, which counts as a failure. The result still holds the earlier
  // success, so finding it changed also proves that a second answer came.
  sheet.Share({}, [&](PlatformResult r) { result = r; });
  loop.Step();
  EXPECT_FALSE(result->succeeded);
  EXPECT_FALSE(result->error.isEmpty());
}

TEST_F(PlatformTest, PickerThumbnailsStayWithinTheLimit) {
  const QString big = folder.filePath("big.png");
  ASSERT_TRUE(QImage(3000, 1500, QImage::Format_RGB32).save(big));
  const QString junk = folder.filePath("junk.jpg");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not an image");
  f.close();

  // The longer side is brought down to the limit and the other follows in proportion: 1500 * 1024
  // / 3000 = 512.
  const PickResult fitted = PhotoPicker::LoadThumbnail(big, 1024);
  ASSERT_TRUE(fitted.succeeded) << fitted.error.toStdString();
  EXPECT_EQ(fitted.thumbnail.Width(), 1024);
  EXPECT_EQ(fitted.thumbnail.Height(), 512);
  EXPECT_EQ(PhotoPicker::LoadThumbnail(big, 4000).thumbnail.Width(), 3000) << "small enough already";
  // One file exists but is no image, the other does not exist; both errors must name the path.
  for (const QString& path : {junk, folder.filePath("missing.png")}) {
    const PickResult failed = PhotoPicker::LoadThumbnail(path, 1024);
    EXPECT_FALSE(failed.succeeded);
    EXPECT_TRUE(failed.error.contains(path)) << failed.error.toStdString();
  }
}

TEST_F(PlatformTest, FilePickerOpensItsDialogAndAnswersAPickLeftOpenAsCancelled) {
  QQmlEngine qml;
  DesktopFilePicker picker(&qml);
  // Separate lists show which of the two picks an answer went to.
  std::vector<FilePickResult> first, second;
  picker.Pick({"Choose a picture", {"Pictures (*.png *.jpg)"}, folder.path()}, [&](FilePickResult r) { first.push_back(r); });
  // Running events here gives a dialog that fails to open the chance to report it, which the next
  // check would print.
  QCoreApplication::processEvents();
  EXPECT_TRUE(first.empty()) << "the dialog is open: " << (first.empty() ? "" : first[0].error.toStdString());
  // Only one pick can be open. The second ends the first with a single Cancelled and then waits
  // for its own answer.
  picker.Pick({"Choose a picture", {}, {}}, [&](FilePickResult r) { second.push_back(r); });
  QCoreApplication::processEvents();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].outcome, FilePickResult::Outcome::Cancelled);
  EXPECT_TRUE(second.empty());
}

TEST_F(PlatformTest, AnalyticsChecksOffThreadThenAppendsEvents) {
  LocalAnalytics analytics(folder.filePath("data"));
  EXPECT_FALSE(analytics.LogEvent("image_started")) << "not ready before the check";
  std::optional<DependencyStatus> status;
  analytics.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
  // The check runs on another thread and its answer needs the event loop, which this macro keeps
  // running for up to five seconds.
  QTRY_VERIFY_WITH_TIMEOUT(status.has_value(), 5000);
  EXPECT_EQ(*status, DependencyStatus::Available);
  EXPECT_TRUE(analytics.LogEvent("image_started"));
  EXPECT_TRUE(analytics.LogEvent("image_shared"));
  // The log holds one event per line, so a name with a line break would look like two events. It
  // is refused, and the file below has exactly two lines.
  EXPECT_FALSE(analytics.LogEvent("bad name\nforged_line"));
  QFile log(analytics.LogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
  ASSERT_EQ(lines.size(), 2);
  // The leading space makes sure the name stands as a whole word at the end, after whatever the
  // line begins with.
  EXPECT_TRUE(lines[0].endsWith(" image_started"));
  EXPECT_TRUE(lines[1].endsWith(" image_shared"));

  QFile blocker(folder.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  // The data folder would have to lie inside a plain file, so it cannot be created and the check
  // has to report a problem.
  LocalAnalytics broken(folder.filePath("file/inside"));
  // Without this reset the wait below would end at once on the first check's answer.
  status.reset();
  broken.CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
  QTRY_VERIFY_WITH_TIMEOUT(status.has_value(), 5000);
  EXPECT_EQ(*status, DependencyStatus::UnavailableOther);
  EXPECT_FALSE(broken.LogEvent("image_started"));
}

TEST_F(PlatformTest, SimulatedAdsLoadAfterLatencyOrFailWhenTurnedOff) {
  QQmlEngine qml;
  ui::Install(qml);
  QQuickWindow window;
  window.resize(540, 960);
  // The window is not shown in this test, so the content item that the ads are laid out in is
  // given its size by hand.
  window.contentItem()->setSize({540, 960});
  SimulatedAds ads(&qml, window.contentItem());
  ads.Initialize("app-1");
  auto banner = ads.CreateBanner("banner-1", AdPosition::Bottom);
  QSignalSpy loaded(banner.get(), &Ad::loaded), failed(banner.get(), &Ad::failedToLoad);
  banner->Load({{"test-device"}});
  // Nothing has loaded after 0.4 seconds and the banner is there after 0.6, so the simulated
  // latency lies between the two.
  loop.Advance(0.4);
  EXPECT_EQ(loaded.count(), 0);
  loop.Advance(0.2);
  ASSERT_EQ(loaded.count(), 1);
  banner->Show();
  // The cast holds because SimulatedAds creates this banner; the Ad interface itself does not
  // offer the placeholder here.
  auto* placeholder = static_cast<SimulatedAd*>(banner.get())->Placeholder();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_DOUBLE_EQ(placeholder->y() + placeholder->height(), 960) << "anchored at the bottom";
  // The height is in device pixels, not in the units of the layout: 90 at a ratio of 1, 180 at a
  // ratio of 2.
  EXPECT_EQ(banner->HeightPixels(), int(90 * window.devicePixelRatio()));
  // A resized window keeps the banner at its bottom across its width, 50 high on a short screen.
  window.contentItem()->setSize({1280, 700});
  EXPECT_DOUBLE_EQ(placeholder->width(), 1280);
  // At 700 high the banner shrinks from 90 to 50, so its top must move to 650 for its lower edge
  // to stay at the bottom.
  EXPECT_DOUBLE_EQ(placeholder->height(), 50);
  EXPECT_DOUBLE_EQ(placeholder->y() + placeholder->height(), 700);

  auto interstitial = ads.CreateInterstitial("inter-1");
  QSignalSpy opened(interstitial.get(), &Ad::opened), closed(interstitial.get(), &Ad::closed);
  // Showing an ad that has not loaded does nothing, and the request is not kept for later: opened
  // is counted once, after the second Show.
  interstitial->Show();
  EXPECT_EQ(opened.count(), 0) << "not loaded yet";
  interstitial->Load({});
  loop.Advance(0.6);
  interstitial->Show();
  EXPECT_EQ(opened.count(), 1);
  // This plays the part of the user's tap. Closing uses the ad up, so it has to be loaded again
  // before another Show.
  static_cast<SimulatedAd*>(interstitial.get())->CloseTapped();
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(interstitial->IsLoaded());

  // The banner was created before the switch was set and still fails, so the switch is consulted
  // for a load and not fixed at creation.
  ads.failEveryLoad = true;
  banner->Load({});
  loop.Advance(0.6);
  ASSERT_EQ(failed.count(), 1);
  // The first index picks the signal's first emission, the second its first argument, the reason.
  EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
  banner->Destroy();
  // Every load is still set to fail, so a banner that was still active would raise the count to 2.
  banner->Load({});
  loop.Advance(0.6);
  EXPECT_EQ(failed.count(), 1) << "a destroyed banner reports nothing";
}

// The sample adverts' own marks read against what is behind them: the interstitial's close
// (a 48-pixel target) and the banner's "Ad" badge.
TEST_F(PlatformTest, SimulatedAdvertsCloseAndBadgeAreReadable) {
  QQmlEngine qml;
  ui::Install(qml);
  QQuickWindow window;
  window.resize(540, 960);
  window.contentItem()->setSize({540, 960});
  SimulatedAds ads(&qml, window.contentItem());
  ads.Initialize("app-1");
  auto interstitial = ads.CreateInterstitial("inter-1");
  interstitial->Load({});
  auto banner = ads.CreateBanner("banner-1", AdPosition::Bottom);
  banner->Load({});
  // Both loads began before this, so one advance past the latency completes them together.
  loop.Advance(0.6);
  interstitial->Show();
  banner->Show();
  QQuickItem* page = static_cast<SimulatedAd*>(interstitial.get())->Placeholder();
  ASSERT_TRUE(page);
  auto* close = page->findChild<QQuickItem*>("adClose");
  ASSERT_TRUE(close);
  EXPECT_GE(close->width(), 48);
  EXPECT_GE(close->height(), 48);
  // The close button's colour may be partly see-through, so it is first laid over the page's
  // colour; contrast only means something against the colour that is really seen.
  const QColor behind = app::testing::Over(close->property("color").value<QColor>(), page->property("color").value<QColor>());
  const QColor cross = close->childItems().at(0)->property("color").value<QColor>();
  EXPECT_GE(app::testing::Contrast(cross, behind), 4.5) << "the close mark";

  QQuickItem* strip = static_cast<SimulatedAd*>(banner.get())->Placeholder();
  ASSERT_TRUE(strip);
  // The badge and its text are found by position, as first children. Putting another item in front
  // of either would make this measure the wrong colours.
  QQuickItem* badge = strip->childItems().at(0);
  const QColor badgeText = badge->childItems().at(0)->property("color").value<QColor>();
  EXPECT_GE(app::testing::Contrast(badgeText, badge->property("color").value<QColor>()), 4.5) << "the Ad badge";

  // For a person to look at: the interstitial over the window.
  if (const QString folder = qEnvironmentVariable("PLUMVALE_SCREENSHOT_DIR"); !folder.isEmpty()) {
    // This runs only when the environment names a folder, and nothing is checked about the
    // picture.
    window.show();
    window.grabWindow().save(QDir(folder).filePath("interstitial.png"));
  }
}

TEST_F(PlatformTest, InAppDialogRunsThePressedButtonsAction) {
  QQmlEngine qml;
  ui::Install(qml);
  QQuickWindow window;
  window.resize(540, 960);
  window.contentItem()->setSize({540, 960});
  InAppNativeDialog dialogs(&qml, window.contentItem());
  QStringList pressed;
  dialogs.Show({"Update Available ", "Upgrade to the latest version.", "Sure", [&] { pressed << "sure"; },
                QString("Maybe Later"), [&] { pressed << "later"; }});
  ASSERT_NE(dialogs.Current(), nullptr);
  EXPECT_EQ(dialogs.Current()->property("destructiveText").toString(), "Maybe Later");
  // Emitting the dialog's signal by name stands in for a press. Index 1 is the destructive button,
  // so only its action may run.
  QMetaObject::invokeMethod(dialogs.Current(), "chosen", Q_ARG(int, 1));
  EXPECT_EQ(pressed, QStringList{"later"});
  // The dialog is removed by a deferred delete, which waits for an event loop that this test does
  // not run. Sending those events directly carries it out, and Current becomes null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs.Current(), nullptr);
}

TEST_F(PlatformTest, RecordingDoublesKeepWhatTheyWereAsked) {
  RecordingNativeDialog dialog;
  int sure = 0;
  // With no text for the destructive button there is no such button, so pressing it reports false
  // and runs nothing.
  dialog.Show({"Error", "offline", "Okay", [&] { ++sure; }, std::nullopt, nullptr});
  EXPECT_TRUE(dialog.PressPositive());
  EXPECT_FALSE(dialog.PressDestructive()) << "it has no destructive button";
  EXPECT_EQ(sure, 1);
  ASSERT_EQ(dialog.Shown().size(), 1u);
  EXPECT_EQ(dialog.Shown()[0].title, "Error");

  RecordingShareSheet sheet;
  std::optional<PlatformResult> shared;
  sheet.Share({"text", "link", Picture()}, [&](PlatformResult r) { shared = r; });
  // The double does not answer by itself; the callback runs when the test calls Answer.
  EXPECT_FALSE(shared);
  EXPECT_TRUE(sheet.Answer(PlatformResult::Failure("Sharing was cancelled.")));
  EXPECT_EQ(shared->error, "Sharing was cancelled.");
  EXPECT_EQ(sheet.Requests()[0].link, "link");

  RecordingPhotoPicker picker;
  picker.Pick(1024, [](PickResult) {});
  EXPECT_EQ(picker.Limits(), std::vector<int>{1024});

  RecordingUrlOpener opener;
  EXPECT_TRUE(opener.Open(QUrl("mailto:help@example.org")));
  EXPECT_FALSE(opener.Open(QUrl("file:///etc/passwd")));
  EXPECT_FALSE(opener.Open(QUrl("javascript:alert(1)")));
  // Refused addresses are recorded too, so the count is 3 although only the mail link was
  // accepted.
  EXPECT_EQ(opener.Opened().size(), 3u);

  // The capture has to exist before Open is called, or the messages written by the refusal would
  // be missed.
  LogCapture log;
  QString refusal;
  EXPECT_FALSE(DesktopUrlOpener().Open(QUrl("ftp://ana:pw@example.org/file?token=s3cret#k3y"), &refusal));
  // The message may keep scheme, host and path, but the user name, password, query and fragment
  // have to be dropped from it and from the log.
  EXPECT_TRUE(refusal.contains("ftp://example.org/file")) << refusal.toStdString();
  for (const char* secret : {"s3cret", "k3y", "pw"}) {
    EXPECT_FALSE(refusal.contains(secret)) << secret;
    EXPECT_FALSE(log.Contains(secret)) << secret;
  }

  RecordingAds ads;
  ads.Initialize("app-1");
  auto banner = ads.CreateBanner("b-1", AdPosition::Bottom);
  banner->Load({{"device-9"}});
  // The double loads nothing on its own, so the test fires the event that makes the banner count
  // as loaded.
  ads.lastBanner->FireLoaded();
  EXPECT_TRUE(banner->IsLoaded());
  // Calls on the ads object and on its banner go into one list, in the order made. Firing the
  // loaded event adds no entry.
  EXPECT_EQ(ads.calls, (QStringList{"Initialize app-1", "CreateBanner b-1", "Banner b-1 Load device-9"}));
}

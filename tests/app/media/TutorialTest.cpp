/*
 * Follows a tutorial video from the backend's list through its download into the data folder to
 * the player on the tutorial screen. The settings store maps a video's address to its cached file,
 * and the tests compare that entry, the file on disk and the number of requests to tell a download
 * from a cache hit. Open and Close stand for one visit to the screen, and Plays waits until a page
 * really shows its video. One test puts a scripted backend in place to break a download halfway.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "app/catalogue/ImageChooseButton.h"
#include "app/core/AppSettings.h"
#include "app/media/VornMusicPlayerUI.h"
#include "app/media/VornTutorialUI.h"
#include "engine/io/DataFolder.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/ui/ImageItem.h"
#include "tests/app/media/MediaFixture.h"
#include "tests/engine/net/ScriptedHttpServer.h"

using namespace app;
using app::testing::MediaTest;
using engine::platform::VideoPlayer;

namespace {

using Reply = engine::nettest::ScriptedHttpServer::Reply;

// A scripted answer with `body`; a cut one closes the connection after `sent` bytes of it.
Reply Answer(const QByteArray& body, qint64 sent = -1) {
  Reply reply;
  reply.body = body;
  reply.dropAfter = sent;
  return reply;
}

class TutorialTest : public MediaTest {
 protected:
  void SetUp() override { StartMenu(); }

  // Looked up at each call and not kept, because Restart destroys the scenes and any pointer into
  // them.
  VideoPlayer* Player() const { return Find<VideoPlayer>(QStringLiteral("tutorialPlayer")); }
  VornTutorialUI* Screen() const { return Find<VornTutorialUI>(QStringLiteral("tutorialUI")); }
  void Open() {
    ASSERT_TRUE(screens.Show(QStringLiteral("Tutorial"), QStringLiteral("Utils")));
    // Lets the screen's transition finish before a test taps or looks at it.
    Advance(0.5);
  }
  void Close() {
    ASSERT_TRUE(screens.Hide(QStringLiteral("Tutorial"), QStringLiteral("Utils")));
    Advance(0.5);
  }
  // Waits until the page's video shows frames.
  bool Plays(int page) {
    // The address must be the cached file's, so a player that streams from the backend does not
    // pass. Two frames show that the video moves on and is not stuck on its first picture.
    const bool ok = FramesUntil([&] {
      return Screen()->CurrentPage() == page && Player()->IsPlaying() && Player()->FramesShown() >= 2 &&
             Player()->Url() == VornTutorialManager::CachePath(*Tutorials()->TutorialAt(page));
    });
    // Reports the state at the time-out, which a bare false would hide. The callers wrap Plays in
    // ASSERT_TRUE to stop the test.
    if (!ok)
      ADD_FAILURE() << "page " << Screen()->CurrentPage() << " playing " << Player()->IsPlaying() << " frames "
                    << Player()->FramesShown() << " url " << Player()->Url().toStdString();
    return ok;
  }
  // The video's address on the backend, which is also the key of its entry in the settings store.
  QString Address(int page) const { return Tutorials()->TutorialAt(page)->file; }
  int VideoRequests() const { return Requests(QStringLiteral(".mp4")); }
};

}  // namespace

TEST_F(TutorialTest, EachVideoIsDownloadedOnceAndPlaysFromTheCacheAfterARestart) {
  // Drops what the start of the menu requested, so the counts below are those of the tutorial
  // screen.
  ResetRequests();
  Open();
  ASSERT_TRUE(Plays(0));
  EXPECT_EQ(VideoRequests(), 1);
  const QString path = VornTutorialManager::CachePath(*Tutorials()->TutorialAt(0));
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(engine::DataFolder::Path()).absolutePath());
  EXPECT_TRUE(QFileInfo(path).size() > 0);
  // The entry holds the full path of the cached file, the same one that CachePath works out.
  EXPECT_EQ(engine::SettingsStore::Shared().GetString(Address(0)), path);
  EXPECT_FALSE(Find<QQuickItem>(QStringLiteral("tutorialLoading"))->isVisible());
  EXPECT_EQ(Find(QStringLiteral("tutorialDots"))->property("current").toInt(), 0);
  EXPECT_EQ(TextOf(QStringLiteral("tutorialName")), Tutorials()->TutorialAt(0)->name);

  Tap(QStringLiteral("tutorialNext"));
  ASSERT_TRUE(Plays(1));
  // The count runs on from the first page: one download for each of the two pages visited.
  EXPECT_EQ(VideoRequests(), 2);
  EXPECT_EQ(Find(QStringLiteral("tutorialDots"))->property("current").toInt(), 1);
  Tap(QStringLiteral("tutorialPrevious"));
  ASSERT_TRUE(Plays(0));
  EXPECT_EQ(VideoRequests(), 2) << "the second visit plays the cached file";
  Close();
  EXPECT_FALSE(Player()->IsPlaying());

  Restart();
  Open();
  ASSERT_TRUE(Plays(0));
  // Restart also resets the request count, so zero covers everything since the new start.
  EXPECT_EQ(VideoRequests(), 0) << "a new run plays the cached file too";

  // A cached file that has gone is fetched again instead of leaving the page spinning.
  Close();
  // The settings entry still names this path, so a lookup that trusts the entry alone would hand
  // the player a missing file.
  ASSERT_TRUE(QFile::remove(path));
  Open();
  ASSERT_TRUE(Plays(0));
  EXPECT_EQ(VideoRequests(), 1);
  EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(TutorialTest, ScreenshotsOfATutorialPlaying) {
  for (const QSize size : {QSize(540, 960), QSize(1280, 800)}) {
    window.resize(size);
    Open();
    ASSERT_TRUE(Plays(0));
    // A few frames in, the fills have begun.
    FramesUntil([&] { return Player()->FramesShown() >= 6; }, 10);
    Screenshot(QStringLiteral("tutorial-%1x%2.png").arg(size.width()).arg(size.height()));
    // What the screen shows is the decoded picture, not a blank surface.
    const QImage shown = Find<engine::ui::ImageItem>(QStringLiteral("tutorialVideo"))->GetTexture().Image();
    ASSERT_FALSE(shown.isNull());
    // A blank surface would give a single colour. Every fourth pixel in both directions is enough
    // to tell it from a real picture.
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 4)
      for (int x = 0; x < shown.width(); x += 4) colours.insert(shown.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    Close();
  }
}

// A download that breaks off leaves no file behind to be played later as if whole; the page
// says so, and a later visit fetches it again.
TEST_F(TutorialTest, CutDownloadLeavesNoFileAndALaterVisitFetchesItAgain) {
  // Taken from the normal backend while its list is still loaded. The scripted one needs real
  // video bytes, since its second answer has to play.
  const QString realVideo = Tutorials()->TutorialAt(0)->file;
  QByteArray whole;
  {
    engine::WebRequest fetch(engine::WebRequest::Method::Get, QUrl(realVideo));
    // Without the cache the body surely comes from the server.
    fetch.SetCache(engine::WebRequest::Cache::Off);
    fetch.Send();
    ASSERT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
    ASSERT_TRUE(fetch.IsSuccess());
    whole = fetch.Body();
  }
  engine::nettest::ScriptedHttpServer backend;
  const QString video = backend.Url(QStringLiteral("/lesson.mp4")).toString();
  // The name starts with "../", so the test also covers that such a name does not lead the file
  // out of the data folder.
  backend.Script("/api/medias/list/",
                 Answer(QStringLiteral(R"({"count":1,"next":null,"previous":null,"results":[)"
                                         R"({"category":"video","createdAt":"","file":"%1","id":1,"name":"../Lesson"}]})")
                              .arg(video)
                              .toUtf8()));
  // Answers are given in order: the first request gets half of the video and then a closed
  // connection, the second gets all of it.
  backend.ScriptSequence("/lesson.mp4", {Answer(whole, whole.size() / 2), Answer(whole)});
  AppSettings settings = AppSettings::Current();
  settings.baseUrl = backend.Url(QStringLiteral("")).toString();
  AppSettings::Set(settings);
  Tutorials()->GetAllTutorialsList();
  // The old list of three stays until the new one arrives, so both the count and the address are
  // waited for.
  ASSERT_TRUE(StepUntil([&] { return Tutorials()->TutorialCount() == 1 && Address(0) == video; }));

  Open();
  ASSERT_TRUE(StepUntil([&] { return screens.IsShown(QStringLiteral("Toast"), QStringLiteral("Utils")); }));
  EXPECT_EQ(TextOf(QStringLiteral("toastContent")), VornTutorialUI::LoadErrorText);
  // An entry for a broken download would make the next visit take the video for cached.
  EXPECT_FALSE(engine::SettingsStore::Shared().HasKey(video));
  const QString path = VornTutorialManager::CachePath(*Tutorials()->TutorialAt(0));
  EXPECT_FALSE(QFile::exists(path));
  // Looks for any file with the name in it, hidden ones too, so a partial download under a
  // temporary name is found as well.
  const QStringList left = QDir(engine::DataFolder::Path()).entryList({QStringLiteral("*Lesson*")}, QDir::Files | QDir::Hidden);
  EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
  EXPECT_FALSE(Player()->IsPlaying());

  Close();
  Open();
  ASSERT_TRUE(Plays(0));
  // One cut and one whole answer: the page did not try again by itself, and the new visit asked
  // just once.
  EXPECT_EQ(backend.Hits("/lesson.mp4"), 2);
  // The full size shows that the second download began afresh and was not added to a first half.
  EXPECT_EQ(QFileInfo(path).size(), whole.size());
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(engine::DataFolder::Path()).absolutePath());
}

TEST_F(TutorialTest, TheDropMenuEntryOpensTheTutorials) {
  Tap(QStringLiteral("dropMenuButton"));
  Advance(0.5);
  Frames(2);
  Tap(QStringLiteral("dropTutorial"));
  Advance(0.5);
  EXPECT_TRUE(screens.IsShown(QStringLiteral("Tutorial"), QStringLiteral("Utils")));
  ASSERT_TRUE(Plays(0));
}

// The colouring screen's Music and Help buttons open the same music bar and tutorials.
TEST_F(TutorialTest, TheColouringScreenOpensTheMusicBarAndTheTutorials) {
  QList<ImageChooseButton*> buttons;
  // The list is read anew in each pass, as the buttons appear while the catalogue loads. The
  // button object is not itself the item on screen: its parent is, and that must be visible to
  // take a tap.
  ASSERT_TRUE(FramesUntil([&] {
    buttons = scenes->ActiveSceneRoot()->findChildren<ImageChooseButton*>();
    return !buttons.isEmpty() && qobject_cast<QQuickItem*>(buttons.front()->parent())->isVisible();
  }));
  Tap(qobject_cast<QQuickItem*>(buttons.front()->parent()));
  // The scene's name alone is not enough. The tool must exist too before it can be tapped.
  ASSERT_TRUE(FramesUntil([&] { return scenes->ActiveSceneName() == QLatin1String("Drawing") && Find<QQuickItem>(QStringLiteral("musicTool")); }));
  Advance(1);
  Frames(3);
  Tap(QStringLiteral("musicTool"));
  Advance(0.5);
  EXPECT_TRUE(screens.IsShown(QStringLiteral("MusicBar"), QStringLiteral("Utils")));
  ASSERT_TRUE(StepUntil([] { return VornMusicPlayerUI::instance()->RowCount() == 4; }));
  Screenshot(QStringLiteral("music-bar-drawing-540x960.png"));
  // The bar has to go first, so that it does not lie over the tool tapped next.
  ASSERT_TRUE(screens.Hide(QStringLiteral("MusicBar"), QStringLiteral("Utils")));
  Advance(0.5);
  Frames(2);
  Tap(QStringLiteral("tutorialTool"));
  Advance(0.5);
  EXPECT_TRUE(screens.IsShown(QStringLiteral("Tutorial"), QStringLiteral("Utils")));
  ASSERT_TRUE(Plays(0));
}

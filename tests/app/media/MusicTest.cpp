/*
 * Drives the music bar by taps and by direct calls to VornMusicManager, then checks the audio
 * source, the rows, the settings store and the requests sent. A play starts a download, the
 * finished clip goes to the music source, and the row that was pressed shows its stop button
 * meanwhile. Row and InRow read the open bar, so OpenMusicBar has to come first. The failure tests
 * point AppSettings at a scripted or unreachable backend before the lists are fetched.
 */
#include "engine/io/SettingsStore.h"
#include "engine/platform/AudioSource.h"
#include "engine/ui/ToggleRef.h"
#include "tests/app/media/MediaFixture.h"
#include "tests/engine/net/ScriptedHttpServer.h"

#include "app/core/AppSettings.h"
#include "app/core/VornUIUtilites.h"
#include "app/media/VornMusicPlayerUI.h"

using namespace app;
using app::testing::MediaTest;
using engine::platform::AudioSource;

namespace {

using Reply = engine::nettest::ScriptedHttpServer::Reply;

// A scripted answer with `body`; a cut one closes the connection after `sent` bytes of it.
Reply Answer(const QByteArray& body, qint64 sent = -1) {
  // With the default of -1 the body is sent whole.
  Reply reply;
  reply.body = body;
  reply.dropAfter = sent;
  return reply;
}

class MusicTest : public MediaTest {
 protected:
  // StartMenu holds fatal assertions. If one fails during SetUp, GoogleTest skips the test body,
  // so the tests may rely on a loaded menu and its managers.
  void SetUp() override { StartMenu(); }

  // Looks at the state and not at the volume, so it stays true for a track that the music switch
  // has silenced.
  bool TrackPlays() const { return Music()->MusicSource()->GetState() == AudioSource::State::Playing; }
  QString Stored(const QString& key) const { return engine::SettingsStore::Shared().GetString(key); }
};

}  // namespace

TEST_F(MusicTest, PlayDownloadsTheTrackThenPlaysItAndStopEndsIt) {
  // The fixture emptied the settings, so no earlier choice is stored and the default applies.
  EXPECT_EQ(Music()->CurrentlySelectedTrackId(), VornMusicManager::DefaultTrackId);
  EXPECT_FALSE(Music()->MusicSource()->IsPlaying()) << "nothing plays until a play is pressed";
  OpenMusicBar();
  // Opening the bar may send requests of its own. Counting from here leaves those of the tap.
  ResetRequests();
  Tap(InRow(17, "playTrack"));
  // The row must hold its request as soon as the tap is handled, and it offers stop while the
  // download still runs.
  ASSERT_TRUE(Row(17)->Request());
  EXPECT_TRUE(ShowsStop(17));
  ASSERT_TRUE(StepUntil([&] { return TrackPlays(); }));
  EXPECT_EQ(Requests(QStringLiteral(".mp3")), 1);
  EXPECT_FLOAT_EQ(Row(17)->Request()->DownloadProgress(), 1.0f);
  // Gives the row a chance to redraw after the download's end before its progress bar is looked
  // at.
  Frames(2);
  EXPECT_FALSE(InRow(17, "trackProgress")->isVisible()) << "the bar goes once the download is done";
  EXPECT_EQ(Music()->GetCurrentlyPlayedTrackId(), 17);
  // The tune lasts about a second. Half of that leaves room for what encoding does to the length,
  // yet a clip that failed to decode would not pass.
  EXPECT_GT(Music()->MusicSource()->Length(), 0.5) << "the clip decoded";
  // The choice is stored under this key, from which a later start takes its selected track.
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt(VornMusicManager::CurrentMusicTrackKey), 17);
  for (int other : {16, 18, 19}) EXPECT_FALSE(ShowsStop(other)) << other;

  // The music loops: it still plays long after one pass of the tune.
  Advance(5);
  // Five seconds are several passes of a one-second tune, so a source that did not loop would have
  // ended.
  EXPECT_TRUE(TrackPlays());

  Tap(InRow(17, "stopTrack"));
  EXPECT_FALSE(Music()->MusicSource()->IsPlaying());
  EXPECT_FALSE(Music()->GetCurrentlyPlayedTrackId());
  EXPECT_FALSE(ShowsStop(17));
}

TEST_F(MusicTest, ASecondPlayAbortsTheFirstDownloadAndOnlyTheSecondPlays) {
  OpenMusicBar();
  // Both in one frame: the first download is still on its way when the second play comes.
  Row(16)->PlayButtonPressed();
  // A QPointer turns null when its object is destroyed. No loop step lies between the second press
  // and the check, so the request must be deleted at once and not through deleteLater.
  QPointer<engine::WebRequest> first = Row(16)->Request();
  ASSERT_TRUE(first && !first->IsDone());
  Row(18)->PlayButtonPressed();
  EXPECT_FALSE(first) << "the first download is dropped, which aborts it";
  ASSERT_TRUE(StepUntil([&] { return TrackPlays(); }));
  EXPECT_EQ(Music()->GetCurrentlyPlayedTrackId(), 18);
  // The manager and the row share one request object, and the clip in the source is the one that
  // request decoded. Together with the address this rules out a mix of the two downloads.
  EXPECT_EQ(Music()->TrackAudioRequest(), Row(18)->Request());
  EXPECT_EQ(Music()->MusicSource()->Clip(), *Row(18)->Request()->GetAudioClip());
  EXPECT_TRUE(Row(18)->Request()->Url().toString().contains(QStringLiteral("/18-")));
  EXPECT_TRUE(ShowsStop(18));
  EXPECT_FALSE(ShowsStop(16));

  // Play on the track that plays stops it and hands out no download.
  bool called = false;
  // A value that is not null and is never dereferenced. It makes the null check below prove that
  // the callback really passed null.
  engine::WebRequest* handed = reinterpret_cast<engine::WebRequest*>(1);
  // False says that no playback was started. The callback still runs, so that a caller can let go
  // of its old request.
  EXPECT_FALSE(Music()->PlayTrackWithId(18, [&](engine::WebRequest* request) {
    called = true;
    handed = request;
  }));
  EXPECT_TRUE(called);
  EXPECT_EQ(handed, nullptr);
  EXPECT_FALSE(Music()->MusicSource()->IsPlaying());
}

TEST_F(MusicTest, SwitchesFromTheDropMenuSetVolumesAndComeBackAtTheNextStart) {
  EXPECT_TRUE(Music()->IsMusicOn());
  EXPECT_TRUE(Music()->IsEffectsOn());
  // Works without the music bar: no row is needed and the callback may be left out.
  ASSERT_TRUE(Music()->PlayTrackWithId(19));
  ASSERT_TRUE(StepUntil([&] { return TrackPlays(); }));

  const int clicksBefore = Music()->ButtonSounds()->Clicks();
  Tap(QStringLiteral("dropMenuButton"));
  EXPECT_EQ(Music()->ButtonSounds()->Clicks(), clicksBefore + 1) << "a button press makes its sound";
  EXPECT_TRUE(Music()->EffectsSource()->IsPlaying());
  // Time for the drop menu to open, so that the next tap lands on the switch.
  Advance(0.5);
  Frames(2);
  Tap(QStringLiteral("musicToggle"));
  EXPECT_EQ(Stored(VornMusicManager::MusicSoundKey), QStringLiteral("False"));
  EXPECT_FALSE(Music()->IsMusicOn());
  // The switch works through the volume, which lets the track go on from where it is when music
  // comes back on.
  EXPECT_EQ(Music()->MusicSource()->Volume(), 0.0);
  EXPECT_TRUE(TrackPlays()) << "music off silences the track without stopping it";
  Tap(QStringLiteral("soundToggle"));
  EXPECT_EQ(Stored(VornMusicManager::EffectsSoundKey), QStringLiteral("False"));
  EXPECT_EQ(Music()->EffectsSource()->Volume(), 0.0);
  // Read after the switch was tapped, so a click made by that press itself does not count.
  const int clicksOff = Music()->ButtonSounds()->Clicks();
  Tap(QStringLiteral("dropSignIn"));
  EXPECT_EQ(Music()->ButtonSounds()->Clicks(), clicksOff) << "no click with sound effects off";

  // Every manager is built anew here, so the values checked next can have come from nowhere but
  // the settings store.
  Restart();
  EXPECT_FALSE(Music()->IsMusicOn());
  EXPECT_FALSE(Music()->IsEffectsOn());
  EXPECT_EQ(Music()->MusicSource()->Volume(), 0.0);
  EXPECT_EQ(Music()->CurrentlySelectedTrackId(), 19);
  EXPECT_FALSE(Music()->MusicSource()->IsPlaying()) << "a new start does not resume the music by itself";

  // Read without regard to case, as older builds wrote them.
  engine::SettingsStore::Shared().SetString(VornMusicManager::MusicSoundKey, QStringLiteral("TRUE"));
  // Written past the manager, which notices nothing until UpdateSoundVariables reads the store
  // again. Music was off before, so finding it on proves the reading.
  engine::SettingsStore::Shared().SetString(VornMusicManager::EffectsSoundKey, QStringLiteral("false"));
  Music()->UpdateSoundVariables();
  EXPECT_TRUE(Music()->IsMusicOn());
  EXPECT_FALSE(Music()->IsEffectsOn());
  EXPECT_EQ(Music()->MusicSource()->Volume(), 1.0);
}

TEST_F(MusicTest, ScreenshotsOfTheMusicBarWithATrackPlaying) {
  for (const QSize size : {QSize(540, 960), QSize(1280, 800)}) {
    window.resize(size);
    OpenMusicBar();
    // In the second round the track from the first still plays, and its play button is hidden
    // behind stop.
    if (!Music()->GetCurrentlyPlayedTrackId()) Tap(InRow(17, "playTrack"));
    ASSERT_TRUE(StepUntil([&] { return TrackPlays(); }));
    Screenshot(QStringLiteral("music-bar-%1x%2.png").arg(size.width()).arg(size.height()));
    EXPECT_TRUE(ShowsStop(17));
  }
}

// Tracks that do not come or are not audio: a toast, nothing plays, the screen goes on.
TEST_F(MusicTest, TrackThatFailsShowsTheToastAndPlaysNothing) {
  // Four ways to fail: /gone.mp3 has no script, /words.mp3 is plain text, /cut.mp3 breaks off, and
  // /noise.mp3 arrives whole and starts like a tagged MP3 but holds no sound.
  engine::nettest::ScriptedHttpServer backend;
  const QString list = QStringLiteral(
      R"({"count":3,"next":null,"previous":null,"results":[)"
      R"({"category":"audio","createdAt":"","file":"%1","id":16,"name":"Missing"},)"
      R"({"category":"audio","createdAt":"","file":"%2","id":17,"name":"Words"},)"
      R"({"category":"audio","createdAt":"","file":"%3","id":18,"name":"Cut"},)"
      R"({"category":"audio","createdAt":"","file":"%4","id":19,"name":"Tagged noise"}]})")
                           .arg(backend.Url(QStringLiteral("/gone.mp3")).toString(),
                                backend.Url(QStringLiteral("/words.mp3")).toString(),
                                backend.Url(QStringLiteral("/cut.mp3")).toString(),
                                backend.Url(QStringLiteral("/noise.mp3")).toString());
  backend.Script("/api/medias/list/", Answer(list.toUtf8()));
  backend.Script("/words.mp3", Answer("no sound in here, only words"));
  backend.Script("/noise.mp3", Answer(QByteArray("ID3") + QByteArray(3000, '\x07')));
  // The body has 3 + 20000 = 20003 bytes and the connection closes after 2003, so the tag arrives
  // and most of the rest does not.
  backend.Script("/cut.mp3", Answer(QByteArray("ID3") + QByteArray(20000, '\x01'), 2003));
  AppSettings settings = AppSettings::Current();
  settings.baseUrl = backend.Url(QStringLiteral("")).toString();
  AppSettings::Set(settings);
  bool listed = false;
  // The menu has already loaded the normal list. It is fetched again from the scripted backend,
  // and no track may be played before the callback has run.
  Music()->GetAllMusicTracks([&](bool ok) { listed = ok; });
  ASSERT_TRUE(StepUntil([&] { return listed; }));

  for (int id : {16, 17, 18, 19}) {
    // Takes down the toast of the track before, without animation, so that the wait below sees a
    // new one.
    engine::ui::UIScreenManager::Instance()->Hide(QStringLiteral("Toast"), QStringLiteral("Utils"), engine::ui::Animation::Instant);
    // True just means that a download was started. The failure comes later and shows as the toast.
    ASSERT_TRUE(Music()->PlayTrackWithId(id)) << id;
    ASSERT_TRUE(StepUntil([&] { return screens.IsShown(QStringLiteral("Toast"), QStringLiteral("Utils")); })) << id;
    EXPECT_EQ(ToastText(), VornMusicManager::TrackErrorText) << id;
    EXPECT_FALSE(Music()->MusicSource()->IsPlaying()) << id;
  }
}

// Offline, the lists fetched at start-up say nothing; opening the music bar tells.
TEST_F(MediaTest, OfflineStartStaysQuietAndTheMusicBarTells) {
  // Built on MediaTest and not MusicTest, whose SetUp would wait for lists that cannot arrive
  // here. The address has to change before the menu loads.
  AppSettings settings = AppSettings::Current();
  settings.baseUrl = QStringLiteral("http://127.0.0.1:9");
  AppSettings::Set(settings);
  LoadAndStep(QStringLiteral("Main Menu"));
  // Music and tutorials are both fetched from this address, so two requests mean that both lists
  // were asked for.
  ASSERT_TRUE(StepUntil([&] { return Requests(QStringLiteral("/api/medias/list/")) >= 2; }));
  // Leaves time for the failures to come back. Without it the missing popup would prove nothing.
  Advance(1);
  EXPECT_FALSE(screens.IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")));

  ASSERT_TRUE(screens.Show(QStringLiteral("MusicBar"), QStringLiteral("Utils")));
  ASSERT_TRUE(StepUntil([&] { return screens.IsShown(QStringLiteral("Popup"), QStringLiteral("Utils")); }));
  EXPECT_EQ(TextOf(QStringLiteral("popupContent")), VornUIUtilites::NoInternetText);
  EXPECT_EQ(VornMusicPlayerUI::instance()->RowCount(), 0);
  // A failed fetch must also end the loading state, or the bar would seem to wait for ever.
  EXPECT_FALSE(VornMusicPlayerUI::instance()->IsLoading());
}

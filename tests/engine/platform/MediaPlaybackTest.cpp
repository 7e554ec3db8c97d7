/*
 * Plays real, short clips through AudioSource and VideoPlayer and checks their states, timing and
 * failure reports. The suite encodes a tune and an eight-frame video once, and the tests share
 * those files and byte arrays without changing them. Decoding takes an unknown number of frames,
 * so tests step the frame loop until a condition holds, and then advance it by fixed amounts to
 * check time. A player is woken and given its clip or file before it is asked to play or prepare.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "engine/core/FrameLoop.h"
#include "engine/platform/AudioSource.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/ui/ImageItem.h"
#include "server/medialist/MediaEncoders.h"
#include "server/medialist/TuneSynth.h"
#include "tests/support/StepUntil.h"

using namespace engine;
using namespace engine::platform;

namespace {

// Real clips, made once by the encoders that make the backend's own media.
class MediaPlaybackTest : public ::testing::Test {
 protected:
  // The WAV stays in memory and the MP3 is read back from the encoder's file, because AudioSource
  // takes bytes; the video stays on disk, because VideoPlayer is given a path.
  static void SetUpTestSuite() {
    folder = std::make_unique<QTemporaryDir>();
    const server::Tune tune = server::TuneSynth::SampleTunes().front();
    wav = server::TuneSynth::Wav(tune, 1.0);
    QString error;
    ASSERT_TRUE(server::MediaEncoders::EncodeMp3(wav, tune.name, folder->filePath("tune.mp3"), &error))
        << error.toStdString();
    QFile mp3File(folder->filePath("tune.mp3"));
    ASSERT_TRUE(mp3File.open(QIODevice::ReadOnly));
    mp3 = mp3File.readAll();
    QList<QImage> frames;
    for (int i = 0; i < 8; ++i) {
      QImage frame(64, 64, QImage::Format_RGB32);
      // Hues run from 0 to 280 in steps of 40, inside the 0 to 359 that fromHsv accepts. The
      // strong saturation of 200 leaves room for coding losses before the check for more than 100
      // in the video test.
      frame.fill(QColor::fromHsv(i * 40, 200, 220));
      frames << frame;
    }
    ASSERT_TRUE(server::MediaEncoders::EncodeMp4(frames, 8, folder->filePath("video.mp4"), &error))
        << error.toStdString();
  }
  // Destroying the QTemporaryDir also removes the encoded files, so nothing may use them after
  // this.
  static void TearDownTestSuite() { folder.reset(); }

  static QString FilePath(const char* name) { return folder->filePath(QString::fromLatin1(name)); }

  bool StepUntil(const std::function<bool()>& done) { return engine::testing::StepUntil(loop, done, 30); }

  void SetAppState(Qt::ApplicationState state) {
    // This emits the application's signal by name, so listeners react before the call returns and
    // tests can check the state at once. The state the application itself reports does not change.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "applicationStateChanged", Q_ARG(Qt::ApplicationState, state));
  }

  static inline std::unique_ptr<QTemporaryDir> folder;
  static inline QByteArray mp3;
  static inline QByteArray wav;
  // As a fixture member, the loop is built before the players a test creates and outlives them.
  FrameLoop loop;
};

// A headless run has no sound card: the source decodes and keeps time on the frame clock.
TEST_F(MediaPlaybackTest, ClipsDecodeAndPlayForTheirLength) {
  const std::pair<const char*, QByteArray*> clips[] = {{"tune.mp3", &mp3}, {"tune.wav", &wav}};
  for (const auto& [name, bytes] : clips) {
    AudioSource source;
    source.Wake();
    source.SetClip(*bytes, QString::fromLatin1(name));
    source.Play();
    // IsPlaying is true as soon as Play is called, while State::Playing comes only after stepping
    // the loop; the two are not interchangeable.
    EXPECT_TRUE(source.IsPlaying()) << name;
    ASSERT_TRUE(StepUntil([&] { return source.GetState() == AudioSource::State::Playing; })) << name;
    EXPECT_NEAR(source.Length(), 1.0, 0.1) << name;
    EXPECT_TRUE(source.Error().isEmpty()) << name;
    // The exact time is checked only for silent output, where advancing the loop by 0.5 moves the
    // clip by 0.5.
    if (source.GetOutput() == AudioSource::Output::Silent) {
      loop.Advance(0.5);
      EXPECT_NEAR(source.Time(), 0.5, 0.05) << name;
    }
    ASSERT_TRUE(StepUntil([&] { return !source.IsPlaying(); })) << name;
  }
}

TEST_F(MediaPlaybackTest, LoopingClipKeepsPlayingUntilStopped) {
  AudioSource source;
  source.Wake();
  source.SetLooping(true);
  source.SetClip(mp3);
  source.Play();
  ASSERT_TRUE(StepUntil([&] { return source.GetState() == AudioSource::State::Playing; }));
  if (source.GetOutput() == AudioSource::Output::Silent) {
    // The clip is about one second long, so 2.5 seconds carry it past its end twice. Time must
    // still be below Length, which makes it the place within the current pass and not the total
    // played.
    loop.Advance(2.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Time(), source.Length());
  }
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.GetState(), AudioSource::State::Stopped);
}

TEST_F(MediaPlaybackTest, ClipThatDoesNotDecodeStopsWithAReason) {
  const std::pair<const char*, QByteArray> broken[] = {
      {"text", QByteArray("this is not audio at all, only words and more words")},
      {"an MPEG header and nothing after it", mp3.left(4)},
  };
  for (const auto& [what, bytes] : broken) {
    AudioSource source;
    source.Wake();
    // The spy is in place before Play, so a failure reported during the call would be counted too.
    QSignalSpy failed(&source, &AudioSource::failed);
    source.SetClip(bytes);
    source.Play();
    ASSERT_TRUE(StepUntil([&] { return !source.IsPlaying(); })) << what;
    EXPECT_EQ(failed.count(), 1) << what;
    EXPECT_FALSE(source.Error().isEmpty()) << what;
  }
  AudioSource empty;
  // With no clip set, Play fails before it returns, so no stepping is needed.
  empty.Play();
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_FALSE(empty.Error().isEmpty());
}

TEST_F(MediaPlaybackTest, NothingPlaysWhileTheAppIsAwayAndThePlaceIsKept) {
  AudioSource source;
  source.Wake();
  source.SetClip(mp3);
  source.Play();
  ASSERT_TRUE(StepUntil([&] { return source.GetState() == AudioSource::State::Playing; }));
  loop.Advance(0.25);
  const double before = source.Time();
  SetAppState(Qt::ApplicationSuspended);
  EXPECT_EQ(source.GetState(), AudioSource::State::Suspended);
  loop.Advance(3.0);  // longer than the clip: it must not end while held
  EXPECT_EQ(source.GetState(), AudioSource::State::Suspended);
  EXPECT_NEAR(source.Time(), before, 0.05);
  SetAppState(Qt::ApplicationActive);
  EXPECT_EQ(source.GetState(), AudioSource::State::Playing);
  // Only a lower bound is checked, as playback may already have moved on. Starting again from zero
  // would fail it, since about a quarter of a second had been played.
  EXPECT_GE(source.Time(), before - 0.05);

  // Desktop windows lose focus all the time; only hidden or suspended holds the sound.
  SetAppState(Qt::ApplicationInactive);
  EXPECT_EQ(source.GetState(), AudioSource::State::Playing);
  SetAppState(Qt::ApplicationActive);
}

TEST_F(MediaPlaybackTest, VideoDrawsItsFramesIntoThePicture) {
  engine::ui::ImageItem picture;
  VideoPlayer player;
  player.Wake();
  player.SetTarget(&picture);
  QSignalSpy prepared(&player, &VideoPlayer::prepared);
  player.SetUrl(FilePath("video.mp4"));
  player.Prepare();
  ASSERT_TRUE(StepUntil([&] { return player.IsPrepared(); }));
  EXPECT_EQ(prepared.count(), 1);
  EXPECT_FALSE(picture.HasPicture());  // prepared, not yet playing
  player.Play();
  // Waiting for three frames shows that the video moves on and does not stop at its first picture.
  ASSERT_TRUE(StepUntil([&] { return player.FramesShown() >= 3; }));
  EXPECT_EQ(player.LastFrame().size(), QSize(64, 64));
  EXPECT_EQ(picture.GetTexture().Image().size(), QSize(64, 64));
  // Black, white and grey have a saturation of 0, so this tells a decoded frame from an empty one.
  const QColor centre = player.LastFrame().pixelColor(32, 32);
  EXPECT_GT(centre.saturation(), 100) << "a coloured frame, not a blank one";
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MediaPlaybackTest, VideoThatCannotPlayFailsWithAReason) {
  QFile garbage(FilePath("garbage.mp4"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray(4096, 'x'));
  garbage.close();
  QFile cut(FilePath("cut.mp4"));
  QFile whole(FilePath("video.mp4"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
  // The first third of a real video begins as a valid file should and then ends too early, unlike
  // the garbage file, which is wrong from its first byte.
  cut.write(whole.read(whole.size() / 3));
  // Closing flushes what QFile still buffers, so the player reads all the bytes written.
  cut.close();
  for (const char* name : {"missing.mp4", "garbage.mp4", "cut.mp4"}) {
    VideoPlayer player;
    player.Wake();
    QSignalSpy failed(&player, &VideoPlayer::failed);
    player.SetUrl(FilePath(name));
    player.Prepare();
    // Either outcome ends the wait, so a file wrongly accepted fails the checks below at once and
    // does not use up the whole wait.
    ASSERT_TRUE(StepUntil([&] { return failed.count() > 0 || player.IsPrepared(); })) << name;
    EXPECT_EQ(failed.count(), 1) << name;
    EXPECT_FALSE(player.IsPrepared()) << name;
    EXPECT_FALSE(player.Error().isEmpty()) << name;
  }
}

}  // namespace

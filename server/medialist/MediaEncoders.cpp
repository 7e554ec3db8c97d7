/*
 * Encodes sound and picture frames by running the command-line tools lame and ffmpeg on temporary
 * files. Both encoders follow the same path: find the tool, create a work folder beside the
 * target, write the input there, run the tool, and move the result into place. The target is
 * touched only after a successful run, so a failed encoding leaves an existing file as it was. The
 * calls block their thread until the tool is done.
 */
#include "server/medialist/MediaEncoders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace server {

namespace {

constexpr int kEncoderTimeoutMs = 120000;

// Looked up anew on each call, so a tool installed while the program runs is found. An empty
// result means it is not installed.
QString Lame() { return QStandardPaths::findExecutable(QStringLiteral("lame")); }
QString Ffmpeg() { return QStandardPaths::findExecutable(QStringLiteral("ffmpeg")); }

// Runs one program to its end and succeeds only on a normal exit with code 0. `error` may be null.
bool Run(const QString& program, const QStringList& arguments, QString* error) {
  QProcess process;
  // Merging the channels lets readAll() below pick up what the tool wrote to its error output.
  process.setProcessChannelMode(QProcess::MergedChannels);
  // With the null device as input, a tool that tries to read or ask something meets the end of
  // input instead of waiting for the time-out.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(program, arguments);
  if (!process.waitForStarted(10000)) {
    if (error) *error = QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
    return false;
  }
  if (!process.waitForFinished(kEncoderTimeoutMs)) {
    process.kill();
    // Waits for the killed process to be gone before the QProcess object is destroyed.
    process.waitForFinished(5000);
    if (error) *error = QStringLiteral("%1 took too long and was stopped").arg(program);
    return false;
  }
  // The message keeps the last 400 characters of output, where tools usually state the final
  // reason.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    if (error)
      *error = QStringLiteral("%1 failed: %2").arg(QFileInfo(program).fileName(),
                                                     QString::fromLocal8Bit(process.readAll()).trimmed().right(400));
    return false;
  }
  return true;
}

// Moves the finished temporary file over the target.
bool Place(const QString& from, const QString& to, QString* error) {
  QDir().mkpath(QFileInfo(to).absolutePath());
  // QFile::rename does not overwrite, so an existing target has to go first.
  QFile::remove(to);
  if (QFile::rename(from, to)) return true;
  if (error) *error = QStringLiteral("Cannot move the encoded file to %1").arg(to);
  return false;
}

// A work folder for encoding `outPath`, or null with the reason in `error`. It sits next to the
// target, so the final move stays on one file system.
std::unique_ptr<QTemporaryDir> WorkFolder(const QString& outPath, QString* error) {
  const QString folder = QFileInfo(outPath).absolutePath();
  QDir().mkpath(folder);
  // The pointer owns the folder: when it goes out of scope, on success or failure, the folder and
  // the files left in it are deleted.
  auto work = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/.encode-XXXXXX"));
  if (work->isValid()) return work;
  if (error) *error = QStringLiteral("Cannot create a work folder for %1").arg(outPath);
  return nullptr;
}

}  // namespace

bool MediaEncoders::HasMp3Encoder() { return !Lame().isEmpty(); }
bool MediaEncoders::HasVideoEncoder() { return !Ffmpeg().isEmpty(); }

bool MediaEncoders::EncodeMp3(const QByteArray& wav, const QString& title, const QString& outPath, QString* error) {
  const QString lame = Lame();
  if (lame.isEmpty()) {
    if (error) *error = QStringLiteral("lame is not installed");
    return false;
  }
  const auto work = WorkFolder(outPath, error);
  if (!work) return false;
  const QString input = work->filePath(QStringLiteral("tune.wav"));
  const QString output = work->filePath(QStringLiteral("tune.mp3"));
  QFile file(input);
  // Comparing the count with the full size also catches a short write.
  if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
    if (error) *error = QStringLiteral("Cannot write %1").arg(input);
    return false;
  }
  // Closing flushes buffered bytes to disk; lame would otherwise read an incomplete file.
  file.close();
  if (!Run(lame, {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("96"), QStringLiteral("--tt"), title,
                  QStringLiteral("--ta"), QStringLiteral("Plumvale"), input, output},
           error))
    return false;
  // Has to run while `work` is alive, as its end would delete the output.
  return Place(output, outPath, error);
}

bool MediaEncoders::EncodeMp4(const QList<QImage>& frames, int framesPerSecond, const QString& outPath, QString* error) {
  const QString ffmpeg = Ffmpeg();
  if (ffmpeg.isEmpty()) {
    if (error) *error = QStringLiteral("ffmpeg is not installed");
    return false;
  }
  if (frames.isEmpty()) {
    if (error) *error = QStringLiteral("No frames to encode");
    return false;
  }
  const auto work = WorkFolder(outPath, error);
  if (!work) return false;
  // H.264 in 4:2:0 needs even sides.
  const QSize size(frames.first().width() & ~1, frames.first().height() & ~1);
  // Clearing the lowest bit rounds each side down: 641x481 becomes 640x480. A side of 1 becomes 0
  // and is refused here.
  if (size.isEmpty()) {
    if (error) *error = QStringLiteral("The frames are too small to encode");
    return false;
  }
  for (qsizetype i = 0; i < frames.size(); ++i) {
    // The first frame sets the size for all. A larger frame loses its right and bottom edges, and
    // a smaller one is padded by copy().
    const QImage frame = frames[i].size() == size ? frames[i] : frames[i].copy(QRect(QPoint(0, 0), size));
    // The four-digit, zero-padded number starting at 0 must match the "frame%04d.ppm" input
    // pattern given to ffmpeg below.
    if (!frame.convertToFormat(QImage::Format_RGB888).save(work->filePath(QStringLiteral("frame%1.ppm").arg(i, 4, 10, QLatin1Char('0'))), "PPM")) {
      if (error) *error = QStringLiteral("Cannot write the video frames");
      return false;
    }
  }
  const QString output = work->filePath(QStringLiteral("video.mp4"));
  // `-y` lets the second attempt overwrite a partial video.mp4 left by the first. The frame rate
  // stands before `-i` because it describes the input images.
  const QStringList common{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                           QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-framerate"),
                           QString::number(framesPerSecond), QStringLiteral("-i"), work->filePath(QStringLiteral("frame%04d.ppm"))};
  // 4:2:0 is the pixel format players support most widely, and `+faststart` puts the index at the
  // front so playback can begin before the whole file has arrived.
  const QStringList tail{QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-movflags"),
                         QStringLiteral("+faststart"), output};
  // Kept apart from `error`, so a first attempt that fails leaves no message behind when the
  // second succeeds.
  QString h264Error;
  if (!Run(ffmpeg, common + QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                                        QStringLiteral("veryfast"), QStringLiteral("-crf"), QStringLiteral("24")} + tail,
           &h264Error)) {
    // A build of ffmpeg without x264 still has its own MPEG-4 encoder.
    if (!Run(ffmpeg, common + QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"),
                                          QStringLiteral("4")} + tail,
             error)) {
      // The second run has just set `*error`, so the caller sees both reasons, the H.264 one
      // first.
      if (error) *error = h264Error + QStringLiteral("; ") + *error;
      return false;
    }
  }
  return Place(output, outPath, error);
}

}  // namespace server

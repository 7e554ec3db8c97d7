#include "server/medialist/MediaSeeder.h"

#include "server/common/Timestamps.h"
#include "server/community/SeedArt.h"
#include "server/medialist/MediaEncoders.h"
#include "server/medialist/TuneSynth.h"
#include "server/medialist/TutorialFrames.h"

#include <QDir>
#include <QRegularExpression>
#include <QtDebug>

namespace server {

namespace {

std::optional<qint64> CountOf(ServerContext& context, const QString& category) {
  const auto count = context.db.Scalar(QStringLiteral("SELECT COUNT(*) FROM media_items WHERE category = ?"), {category});
  if (!count) return std::nullopt;
  return count->toLongLong();
}

QString Slug(const QString& name) {
  static const QRegularExpression other(QStringLiteral("[^a-z0-9]+"));
  return name.toLower().replace(other, QStringLiteral("-"));
}

bool Store(ServerContext& context, qint64 id, const QString& category, const QString& name, const QString& path,
           qint64 createdAt) {
  // Fixed ids keep the addresses of the sample media the same on every installation.
  return context.db
             .Run(QStringLiteral("INSERT INTO media_items (id, category, name, file_path, created_at) VALUES (?, ?, ?, ?, ?)"),
                  {id, category, name, path, createdAt})
             .has_value() &&
         context.db.AdvanceIdSequence(QStringLiteral("media_items"));
}

}  // namespace

bool MediaSeeder::SeedIfEmpty(ServerContext& context, QString* error) {
  const ServerConfig& config = context.config;
  if (config.seedSource == SeedSource::None || config.seedMedia == MediaSeed::None) return true;
  return SeedMusic(context, error) && SeedTutorials(context, error);
}

bool MediaSeeder::SeedMusic(ServerContext& context, QString* error) {
  const auto count = CountOf(context, QStringLiteral("audio"));
  if (!count) {
    if (error) *error = QStringLiteral("Cannot read the media list.");
    return false;
  }
  if (*count > 0) return true;
  if (!MediaEncoders::HasMp3Encoder()) {
    qWarning().noquote() << "lame is not installed: the music list stays empty until a start that finds it.";
    return true;
  }
  const bool quick = context.config.seedMedia == MediaSeed::Quick;
  const qint64 now = Timestamps::Now();
  qint64 id = kFirstTrackId;
  for (const Tune& tune : TuneSynth::SampleTunes()) {
    const QString path = QStringLiteral("music/%1-%2.mp3").arg(id).arg(Slug(tune.name));
    QString encodeError;
    if (!MediaEncoders::EncodeMp3(TuneSynth::Wav(tune, quick ? 1.0 : 24.0), tune.name,
                                  QDir(context.mediaRoot).filePath(path), &encodeError)) {
      qWarning().noquote() << "Music track" << tune.name << "left out:" << encodeError;
      ++id;
      continue;
    }
    if (!Store(context, id, QStringLiteral("audio"), tune.name, path, now - (30 - id) * 3600)) {
      if (error) *error = QStringLiteral("Cannot store the music track %1").arg(tune.name);
      return false;
    }
    ++id;
  }
  return true;
}

bool MediaSeeder::SeedTutorials(ServerContext& context, QString* error) {
  const auto count = CountOf(context, QStringLiteral("video"));
  if (!count) {
    if (error) *error = QStringLiteral("Cannot read the media list.");
    return false;
  }
  if (*count > 0) return true;
  if (!MediaEncoders::HasVideoEncoder()) {
    qWarning().noquote() << "ffmpeg is not installed: the tutorial list stays empty until a start that finds it.";
    return true;
  }
  const bool quick = context.config.seedMedia == MediaSeed::Quick;
  TutorialFrames::Options options;
  int fps = 12;
  if (quick) {
    options = {64, 4, 1, 2};
    fps = 4;
  }
  const QStringList names = {QStringLiteral("Your First Fill"), QStringLiteral("Colouring A Mandala"),
                             QStringLiteral("Finishing Touches")};
  const QList<ArtSource> pictures = SeedArt::CataloguePictures(context, int(names.size()));
  const qint64 now = Timestamps::Now();
  const QDir media(context.mediaRoot);
  for (qsizetype i = 0; i < pictures.size() && i < names.size(); ++i) {
    const ArtSource& picture = pictures[i];
    const QImage coloured = SeedArt::Colour(context, picture, quint64(900 + i), std::max(options.edge, 256));
    const QList<QImage> frames = TutorialFrames::Fill(SeedArt::LineArt(context, picture),
                                                      QImage(media.filePath(picture.regionPath)), coloured, options);
    const qint64 id = i + 1;
    const QString path = QStringLiteral("tutorials/%1-%2.mp4").arg(id).arg(Slug(names[i]));
    QString encodeError;
    if (frames.isEmpty() || !MediaEncoders::EncodeMp4(frames, fps, media.filePath(path), &encodeError)) {
      qWarning().noquote() << "Tutorial" << names[i] << "left out:" << (frames.isEmpty() ? QStringLiteral("no frames") : encodeError);
      continue;
    }
    if (!Store(context, id, QStringLiteral("video"), names[i], path, now - (10 - id) * 3600)) {
      if (error) *error = QStringLiteral("Cannot store the tutorial %1").arg(names[i]);
      return false;
    }
  }
  return true;
}

}  // namespace server

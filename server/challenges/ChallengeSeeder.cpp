#include "server/challenges/ChallengeSeeder.h"

#include "server/challenges/ChallengeStore.h"
#include "server/common/Timestamps.h"
#include "server/community/ArtworkFiles.h"
#include "server/community/SeedArt.h"
#include "server/community/SeedBatch.h"

#include <QVariant>

namespace server {

namespace {

constexpr qint64 kDay = 86400;

struct SampleChallenge {
  const char* name;
  const char* level;
  qint64 startDays;  // relative to now
  std::optional<qint64> endDays;
  bool entries;
};

const SampleChallenge kChallenges[] = {
    {"Night Garden", "medium", -20, -5, true},
    {"Endless Patterns", "advanced", -10, std::nullopt, true},
    {"Spring Mandalas", "easy", -3, 7, true},
    {"Ocean Friends", "easy", 3, 14, false},
};

}  // namespace

bool ChallengeSeeder::SeedIfEmpty(ServerContext& context, QString* error) {
  if (context.config.seedSource == SeedSource::None) return true;
  Database& db = context.db;
  const auto existing = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM challenges"));
  if (!existing) {
    if (error) *error = QStringLiteral("Cannot read the challenges.");
    return false;
  }
  if (existing->toLongLong() > 0) return true;
  const bool quick = context.config.seedMedia != MediaSeed::Full;
  const int designsPer = quick ? 2 : 3;
  const QList<ArtSource> pictures = SeedArt::CataloguePictures(context, 16);
  if (pictures.isEmpty()) return true;
  const int artEdge = quick ? 256 : 1024;

  SeedBatch batch(context, QStringLiteral("the challenges"), error);
  const auto users = batch.Begin();
  if (!users) return false;

  ChallengeStore store(context);
  const qint64 now = Timestamps::Now();
  qsizetype next = 0;
  quint64 seed = 500;
  for (const SampleChallenge& sample : kChallenges) {
    QList<ArtSource> designs;
    for (int i = 0; i < designsPer; ++i) designs.append(pictures[next++ % pictures.size()]);
    const qint64 startsAt = now + sample.startDays * kDay;
    const QVariant endsAt = sample.endDays ? QVariant(now + *sample.endDays * kDay) : QVariant(QMetaType::fromType<qint64>());
    const auto id = db.Insert(QStringLiteral("INSERT INTO challenges (name, level, category_id, preview_stem, starts_at, ends_at, "
                                             "created_at) VALUES (?, ?, ?, '', ?, ?, ?)"),
                              {QString::fromLatin1(sample.name), QString::fromLatin1(sample.level), designs.first().categoryId,
                               startsAt, endsAt, startsAt - kDay});
    if (!id) return batch.Fail(QStringLiteral("Cannot store the sample challenge %1").arg(QString::fromLatin1(sample.name)));
    // The challenge's picture is its first design, coloured.
    const auto preview = ArtworkFiles::Write(context, QStringLiteral("challenges/%1/preview").arg(*id),
                                             SeedArt::Colour(context, designs.first(), ++seed, artEdge));
    if (preview) {
      batch.Wrote(*preview);
      if (!db.Run(QStringLiteral("UPDATE challenges SET preview_stem = ? WHERE id = ?"), {*preview, *id}))
        return batch.Fail(QStringLiteral("Cannot store the sample challenge preview."));
    }
    QList<qint64> designIds;
    for (qsizetype i = 0; i < designs.size(); ++i) {
      const auto designId = db.Insert(
          QStringLiteral("INSERT INTO challenge_designs (challenge_id, outline_path, region_path, preview_path, position, created_at) "
                         "VALUES (?, ?, ?, ?, ?, ?)"),
          {*id, designs[i].outlinePath, designs[i].regionPath, designs[i].previewPath, int(i), startsAt - kDay});
      if (!designId) return batch.Fail(QStringLiteral("Cannot store the sample designs."));
      designIds.append(*designId);
    }
    if (!sample.entries) continue;
    QList<qint64> entries;
    for (qsizetype u = 0; u < users->size(); ++u) {
      const qsizetype design = u % designs.size();
      const QImage art = SeedArt::Colour(context, designs[design], ++seed, artEdge);
      if (art.isNull()) continue;
      const qint64 userId = (*users)[u];
      const auto stem = ArtworkFiles::Write(context, QStringLiteral("challenges/%1/%2").arg(*id).arg(userId), art);
      if (!stem) return batch.Fail(QStringLiteral("Cannot write the sample entries."));
      batch.Wrote(*stem);
      const auto entry = store.AddEntry(*id, designIds[design], userId, *stem, startsAt + (u + 1) * 3600);
      if (!entry) return batch.Fail(QStringLiteral("Cannot store the sample entries."));
      entries.append(*entry);
    }
    // Every sample user rates the others' entries, so trending and results orders differ.
    for (qsizetype e = 0; e < entries.size(); ++e) {
      for (qsizetype u = 0; u < users->size(); ++u) {
        if (u == e) continue;
        if (!store.Vote(entries[e], (*users)[u], int((e * 3 + u * 2) % 6)))
          return batch.Fail(QStringLiteral("Cannot store the sample votes."));
      }
    }
  }
  return batch.Commit();
}

}  // namespace server

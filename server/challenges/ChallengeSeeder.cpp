/*
 * Stores sample challenges with designs, entries and votes when the challenge table is empty. The
 * work runs in two passes: the first picks catalogue pictures, colours them and writes the files
 * into a plan per challenge, and the second opens the batch's transaction and stores the rows. The
 * plans stay in the order of the sample table, so one index serves both. Slow image work is
 * thereby finished before the transaction starts.
 */
#include "server/challenges/ChallengeSeeder.h"

#include "server/challenges/ChallengeStore.h"
#include "server/common/Timestamps.h"
#include "server/community/ArtworkFiles.h"
#include "server/community/SeedArt.h"
#include "server/community/SeedBatch.h"
#include "server/community/SeedUsers.h"

#include <QVariant>

namespace server {

namespace {

constexpr qint64 kDay = 86400;

struct SampleChallenge {
  const char* name;
  const char* level;
  qint64 startDays;  // relative to now
  // No value means the challenge has no end and is stored with a null end time.
  std::optional<qint64> endDays;
  bool entries;
};

// The offsets cover each state: one ended five days ago, one is open-ended, one is running and one
// starts in three days and so has no entries.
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
  // Not an error: there is nothing to colour yet, and as the table stays empty, a later start
  // tries again.
  if (pictures.isEmpty()) return true;
  const int artEdge = quick ? 256 : 1024;

  SeedBatch batch(context, QStringLiteral("the challenges"), error);
  batch.MakeUserPhotos();
  // The pictures first, off the database; the challenges' ids are not known yet, so the files
  // are named by the rows that store them.
  const QString folder = QStringLiteral("challenges/samples");
  // `user` and `design` are list positions, not row ids; the ids are looked up in the second pass.
  struct Entry {
    qsizetype user;
    qsizetype design;
    QString stem;
  };
  struct Planned {
    QList<ArtSource> designs;
    QString preview;
    QList<Entry> entries;
  };
  QList<Planned> planned;
  // Carries on from one challenge to the next and wraps around: with 5 pictures and 2 designs
  // each, the sixth design is picture 0 again.
  qsizetype next = 0;
  // Raised before each colouring, so that no two share a seed.
  quint64 seed = 500;
  for (const SampleChallenge& sample : kChallenges) {
    Planned plan;
    for (int i = 0; i < designsPer; ++i) plan.designs.append(pictures[next++ % pictures.size()]);
    // The challenge's picture is its first design, coloured.
    if (const auto preview = ArtworkFiles::Write(context, folder, SeedArt::Colour(context, plan.designs.first(), ++seed, artEdge))) {
      // A missing preview does not stop the seeding; the challenge is then stored with an empty
      // stem.
      batch.Wrote(*preview);
      plan.preview = *preview;
    }
    for (qsizetype u = 0; sample.entries && u < SeedUsers::Count(); ++u) {
      // Users take the designs in turn: with 2 designs, users 0 and 2 colour the first, and user 1
      // the second.
      const qsizetype design = u % plan.designs.size();
      const QImage art = SeedArt::Colour(context, plan.designs[design], ++seed, artEdge);
      // A picture that cannot be coloured costs only this entry, so there may be fewer entries
      // than users; a file that cannot be written ends the seeding.
      if (art.isNull()) continue;
      const auto stem = ArtworkFiles::Write(context, folder, art);
      if (!stem) return batch.Fail(QStringLiteral("Cannot write the sample entries."));
      batch.Wrote(*stem);
      plan.entries.append({u, design, *stem});
    }
    planned.append(plan);
  }

  // The returned ids are indexed by the same user positions as the plan, so both must follow the
  // order of SeedUsers.
  const auto users = batch.Begin();
  if (!users) return false;
  ChallengeStore store(context);
  const qint64 now = Timestamps::Now();
  for (qsizetype c = 0; c < planned.size(); ++c) {
    const SampleChallenge& sample = kChallenges[c];
    const Planned& plan = planned[c];
    const qint64 startsAt = now + sample.startDays * kDay;
    // The open end is a null that still carries the integer type, so the column is bound as NULL
    // rather than 0.
    const QVariant endsAt = sample.endDays ? QVariant(now + *sample.endDays * kDay) : QVariant(QMetaType::fromType<qint64>());
    const auto id = db.Insert(QStringLiteral("INSERT INTO challenges (name, level, category_id, preview_stem, starts_at, ends_at, "
                                             "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              {QString::fromLatin1(sample.name), QString::fromLatin1(sample.level),
                               plan.designs.first().categoryId, plan.preview, startsAt, endsAt, startsAt - kDay});
    if (!id) return batch.Fail(QStringLiteral("Cannot store the sample challenge %1").arg(QString::fromLatin1(sample.name)));
    QList<qint64> designIds;
    for (qsizetype i = 0; i < plan.designs.size(); ++i) {
      const ArtSource& design = plan.designs[i];
      const auto designId = db.Insert(
          QStringLiteral("INSERT INTO challenge_designs (challenge_id, outline_path, region_path, preview_path, position, created_at) "
                         "VALUES (?, ?, ?, ?, ?, ?)"),
          {*id, design.outlinePath, design.regionPath, design.previewPath, int(i), startsAt - kDay});
      if (!designId) return batch.Fail(QStringLiteral("Cannot store the sample designs."));
      designIds.append(*designId);
    }
    QList<qint64> entries;
    // Runs parallel to `entries`. As entries may have been skipped, an entry's position does not
    // tell whose it is.
    QList<qsizetype> entrants;
    for (const Entry& entry : plan.entries) {
      // Entries arrive an hour apart: user 0 one hour after the start, user 2 three hours after
      // it.
      const auto stored =
          store.AddEntry(*id, designIds[entry.design], (*users)[entry.user], entry.stem, startsAt + (entry.user + 1) * 3600);
      if (!stored) return batch.Fail(QStringLiteral("Cannot store the sample entries."));
      entries.append(*stored);
      entrants.append(entry.user);
    }
    // Every sample user rates the others' entries, so trending and results orders differ.
    for (qsizetype e = 0; e < entries.size(); ++e) {
      for (qsizetype u = 0; u < users->size(); ++u) {
        // Nobody votes on their own entry.
        if (u == entrants[e]) continue;
        // The formula spreads scores from 0 to 5: entry 0 gets 2 from user 1, while entry 1 gets 3
        // from user 0 and 7 % 6 = 1 from user 2.
        if (!store.Vote(entries[e], (*users)[u], int((e * 3 + u * 2) % 6)))
          return batch.Fail(QStringLiteral("Cannot store the sample votes."));
      }
    }
  }
  return batch.Commit();
}

}  // namespace server

/*
 * Builds and runs the SQL for challenges, their designs, entries and votes. Column text, FROM text
 * and record function come in sets: the two texts form a query, and the record function reads its
 * row by position, so a change of column order must be made in both. Vote and RemoveUser change
 * the vote rows first and then have Recount bring the entries' stored totals into line.
 */
#include "server/challenges/ChallengeStore.h"

#include "server/accounts/AccountStore.h"
#include "server/common/Timestamps.h"

#include <QStringList>

namespace server {

namespace {

// EntryColumns puts ten columns of its own (0 to 9) before the user's, so FromRow starts at 10. A
// column added ahead of the user's must raise this number.
constexpr int kEntryUserColumn = 10;

// A null QVariant converts to 0, so without the test a challenge that has no category would be
// sent with category 0.
QJsonValue OptionalInt(const QVariant& value) {
  if (value.isNull()) return QJsonValue::Null;
  return value.toLongLong();
}

}  // namespace

// The rating weighs entries by their votes: counts 1 and 3 with sums 5 and 9 give 14 / 4 = 3.5,
// not the mean of 5 and 3. The factor 1.0 keeps the division from dropping the fraction, and the
// CASE answers 0 where there are no votes to divide by. Challenges without a category get the
// largest 32-bit position, so they come last in an ascending sort.
QString ChallengeStore::ChallengeColumns() {
  return QStringLiteral(
      "c.id, c.name, c.level, c.category_id, c.preview_stem, c.starts_at, c.ends_at, c.created_at, "
      "(SELECT COALESCE(SUM(e.votes_count), 0) FROM challenge_entries e WHERE e.challenge_id = c.id) AS votes, "
      "(SELECT CASE WHEN SUM(e.votes_count) > 0 THEN 1.0 * SUM(e.votes_sum) / SUM(e.votes_count) ELSE 0 END "
      "FROM challenge_entries e WHERE e.challenge_id = c.id) AS rating, "
      "COALESCE(cat.position, 2147483647) AS cat_position");
}

// The LEFT JOIN keeps challenges whose category is null or gone; an inner join would drop them
// from the results.
QString ChallengeStore::ChallengeFrom() {
  return QStringLiteral("FROM challenges c LEFT JOIN categories cat ON cat.id = c.category_id");
}

QJsonObject ChallengeStore::ChallengeRecord(const QSqlQuery& row) const {
  const QVariant endsAt = row.value(6);
  QJsonObject record{
      {QStringLiteral("id"), row.value(0).toLongLong()},
      {QStringLiteral("created_at"), Timestamps::Iso(row.value(7).toLongLong())},
      {QStringLiteral("name"), row.value(1).toString()},
      {QStringLiteral("level"), row.value(2).toString()},
      // No end date: the app reads a value it cannot parse as "never ends".
      {QStringLiteral("published_to"), endsAt.isNull() ? QJsonValue(QJsonValue::Null) : Timestamps::Iso(endsAt.toLongLong())},
      {QStringLiteral("preview_sd"), QJsonValue::Null},
      {QStringLiteral("preview"), QJsonValue::Null},
      {QStringLiteral("preview_hd"), QJsonValue::Null},
      {QStringLiteral("preview_hdr"), QJsonValue::Null},
      {QStringLiteral("data"), QJsonValue::Null},
      {QStringLiteral("generated"), QJsonValue::Null},
      {QStringLiteral("zipped"), QJsonValue::Null},
      {QStringLiteral("file"), QJsonValue::Null},
      {QStringLiteral("category_id"), OptionalInt(row.value(3))},
  };
  // The preview keys and `file` are null up to here; AddPreviews overwrites them, and a challenge
  // without a stem keeps the nulls.
  const QString stem = row.value(4).toString();
  if (!stem.isEmpty()) ArtworkFiles::AddPreviews(context, stem, ArtworkFiles::Size::Medium, record);
  return record;
}

// An empty object stands for an unknown id and for a failed query alike.
QJsonObject ChallengeStore::ChallengeById(qint64 id) {
  auto rows = context.db.Run(QStringLiteral("SELECT %1 %2 WHERE c.id = ?").arg(ChallengeColumns(), ChallengeFrom()), {id});
  if (!rows || !rows->next()) return {};
  return ChallengeRecord(*rows);
}

std::optional<ChallengeTimes> ChallengeStore::TimesOf(qint64 challengeId) {
  auto rows = context.db.Run(QStringLiteral("SELECT starts_at, ends_at FROM challenges WHERE id = ?"), {challengeId});
  if (!rows || !rows->next()) return std::nullopt;
  ChallengeTimes times;
  times.startsAt = rows->value(0).toLongLong();
  // A null end must stay unset: read as a number it would be 0, and Ended would then hold for a
  // challenge without an end.
  if (!rows->value(1).isNull()) times.endsAt = rows->value(1).toLongLong();
  return times;
}

QString ChallengeStore::DesignColumns() {
  return QStringLiteral("d.id, d.challenge_id, d.outline_path, d.region_path, d.preview_path, d.created_at");
}

QString ChallengeStore::DesignFrom() { return QStringLiteral("FROM challenge_designs d"); }

// Carries the same keys as EntryRecord, so designs and entries share one shape. A design has a
// single preview picture, which fills the four preview keys, and its vote and user fields are
// constants.
QJsonObject ChallengeStore::DesignRecord(const QSqlQuery& row) const {
  const QString outline = context.MediaUrl(row.value(2).toString());
  const QString preview = context.MediaUrl(row.value(4).toString());
  return {
      {QStringLiteral("id"), row.value(0).toLongLong()},
      {QStringLiteral("challenge_id"), row.value(1).toLongLong()},
      {QStringLiteral("created_at"), Timestamps::Iso(row.value(5).toLongLong())},
      {QStringLiteral("preview_sd"), preview},
      {QStringLiteral("preview_hd"), preview},
      {QStringLiteral("preview_hdr"), preview},
      {QStringLiteral("preview"), preview},
      {QStringLiteral("data"), QJsonValue::Null},
      {QStringLiteral("generated"), QJsonValue::Null},
      {QStringLiteral("zipped"), QJsonValue::Null},
      {QStringLiteral("file"), outline},
      {QStringLiteral("outline"), outline},
      {QStringLiteral("region"), context.MediaUrl(row.value(3).toString())},
      {QStringLiteral("scratch_id"), QJsonValue::Null},
      {QStringLiteral("votes_count"), 0},
      {QStringLiteral("votes_average"), 0.0},
      {QStringLiteral("user_id"), QJsonValue::Null},
      {QStringLiteral("user"), QJsonValue::Null},
  };
}

std::optional<qint64> ChallengeStore::ChallengeOfDesign(qint64 designId) {
  const auto value = context.db.Scalar(QStringLiteral("SELECT challenge_id FROM challenge_designs WHERE id = ?"), {designId});
  if (!value) return std::nullopt;
  return value->toLongLong();
}

QString ChallengeStore::EntryColumns() {
  return QStringLiteral("e.id, e.challenge_id, e.design_id, e.user_id, e.image_stem, e.votes_count, e.votes_sum, "
                        "e.created_at, d.outline_path, d.region_path, ") +
         AccountStore::Columns(QStringLiteral("u."));
}

// Both joins are inner, so an entry whose design or user row is missing is not found, by EntryById
// either.
QString ChallengeStore::EntryFrom() {
  return QStringLiteral("FROM challenge_entries e JOIN challenge_designs d ON d.id = e.design_id "
                        "JOIN users u ON u.id = e.user_id");
}

// The average comes from the stored totals: 4 votes with a sum of 14 give 3.5, and an entry
// without votes gets 0.0 instead of a division by zero. `scratch_id` is the design's id written as
// text.
QJsonObject ChallengeStore::EntryRecord(const QSqlQuery& row, ArtworkFiles::Size size) const {
  const qint64 votes = row.value(5).toLongLong();
  const qint64 sum = row.value(6).toLongLong();
  const UserRow user = AccountStore::FromRow(row, kEntryUserColumn);
  QJsonObject record{
      {QStringLiteral("id"), row.value(0).toLongLong()},
      {QStringLiteral("challenge_id"), row.value(1).toLongLong()},
      {QStringLiteral("created_at"), Timestamps::Iso(row.value(7).toLongLong())},
      {QStringLiteral("data"), QJsonValue::Null},
      {QStringLiteral("generated"), QJsonValue::Null},
      {QStringLiteral("zipped"), QJsonValue::Null},
      {QStringLiteral("outline"), context.MediaUrl(row.value(8).toString())},
      {QStringLiteral("region"), context.MediaUrl(row.value(9).toString())},
      {QStringLiteral("scratch_id"), QString::number(row.value(2).toLongLong())},
      {QStringLiteral("votes_count"), votes},
      {QStringLiteral("votes_average"), votes > 0 ? double(sum) / double(votes) : 0.0},
      {QStringLiteral("user_id"), user.id},
      {QStringLiteral("user"), AccountStore(context).InfoRecord(user)},
  };
  ArtworkFiles::AddPreviews(context, row.value(4).toString(), size, record);
  return record;
}

QJsonObject ChallengeStore::EntryById(qint64 id, ArtworkFiles::Size size) {
  auto rows = context.db.Run(QStringLiteral("SELECT %1 %2 WHERE e.id = ?").arg(EntryColumns(), EntryFrom()), {id});
  if (!rows || !rows->next()) return {};
  return EntryRecord(*rows, size);
}

std::optional<qint64> ChallengeStore::AddEntry(qint64 challengeId, qint64 designId, qint64 userId, const QString& stem,
                                               qint64 createdAt) {
  // The totals start at 0 to match an entry without vote rows; after that Recount sets them.
  return context.db.Insert(
      QStringLiteral("INSERT INTO challenge_entries (challenge_id, design_id, user_id, image_stem, votes_count, votes_sum, "
                     "created_at) VALUES (?, ?, ?, ?, 0, 0, ?)"),
      {challengeId, designId, userId, stem, createdAt});
}

std::optional<qint64> ChallengeStore::ChallengeOfEntry(qint64 entryId) {
  const auto value = context.db.Scalar(QStringLiteral("SELECT challenge_id FROM challenge_entries WHERE id = ?"), {entryId});
  if (!value) return std::nullopt;
  return value->toLongLong();
}

// Counts the vote rows afresh instead of adding a difference, so running it twice does no harm:
// votes of 4 and 5 give count 2 and sum 9. SUM over no rows is NULL, which COALESCE turns into 0.
bool ChallengeStore::Recount(qint64 entryId) {
  return context.db
      .Run(QStringLiteral("UPDATE challenge_entries SET "
                          "votes_count = (SELECT COUNT(*) FROM challenge_votes WHERE entry_id = ?), "
                          "votes_sum = (SELECT COALESCE(SUM(amount), 0) FROM challenge_votes WHERE entry_id = ?) WHERE id = ?"),
           {entryId, entryId, entryId})
      .has_value();
}

// Changing a vote of 2 to 5 beside another user's 4 leaves the count at 2 and moves the sum from 6
// to 9. The amount is stored as given, so its range is the caller's to check.
bool ChallengeStore::Vote(qint64 entryId, qint64 userId, int amount) {
  Database& db = context.db;
  const bool earlier = db.Scalar(QStringLiteral("SELECT 1 FROM challenge_votes WHERE entry_id = ? AND user_id = ?"),
                                 {entryId, userId})
                           .has_value();
  const bool stored =
      earlier ? db.Run(QStringLiteral("UPDATE challenge_votes SET amount = ?, created_at = ? WHERE entry_id = ? AND user_id = ?"),
                       {amount, Timestamps::Now(), entryId, userId})
                    .has_value()
              : db.Run(QStringLiteral("INSERT INTO challenge_votes (entry_id, user_id, amount, created_at) VALUES (?, ?, ?, ?)"),
                       {entryId, userId, amount, Timestamps::Now()})
                    .has_value();
  // Recount reads the vote table, so it has to run after the vote is stored.
  return stored && Recount(entryId);
}

// The entries voted on and the stems are read first, because the deletes remove the rows that name
// them. On false, statements that already ran are not undone here, so the caller needs a
// transaction around the call.
bool ChallengeStore::RemoveUser(qint64 userId, QStringList& stems) {
  Database& db = context.db;
  QList<qint64> voted;
  if (auto rows = db.Run(QStringLiteral("SELECT entry_id FROM challenge_votes WHERE user_id = ?"), {userId})) {
    while (rows->next()) voted.append(rows->value(0).toLongLong());
  } else {
    return false;
  }
  if (auto rows = db.Run(QStringLiteral("SELECT image_stem FROM challenge_entries WHERE user_id = ?"), {userId})) {
    while (rows->next()) stems.append(rows->value(0).toString());
  } else {
    return false;
  }
  // Takes the user's own votes and also other users' votes on the user's entries. It must come
  // before the entries are deleted, as the subquery finds those votes through them.
  if (!db.Run(QStringLiteral("DELETE FROM challenge_votes WHERE user_id = ? OR entry_id IN "
                             "(SELECT id FROM challenge_entries WHERE user_id = ?)"),
              {userId, userId}) ||
      !db.Run(QStringLiteral("DELETE FROM challenge_entries WHERE user_id = ?"), {userId}))
    return false;
  // Entries of other users lost a vote and need new totals. If the user voted on an entry of their
  // own, it is gone by now and the update matches no row.
  for (const qint64 entry : voted)
    if (!Recount(entry)) return false;
  return true;
}

}  // namespace server

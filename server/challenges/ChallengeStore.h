#pragma once

#include "server/ServerContext.h"
#include "server/community/ArtworkFiles.h"

#include <QJsonObject>
#include <QSqlQuery>
#include <QString>

#include <optional>

namespace server {

// When a challenge runs, from its start and its end; a challenge without an end never ends.
struct ChallengeTimes {
  qint64 startsAt = 0;
  std::optional<qint64> endsAt;
  bool Started(qint64 now) const { return startsAt <= now; }
  bool Ended(qint64 now) const { return endsAt && *endsAt < now; }
};

// Challenges, their designs (the line art offered for colouring), the users' entries and the
// votes on them, and the records the app reads (`Challenge`, `ChallengePicture`). An entry keeps
// its vote count and sum, recomputed from the votes after every change, so each user counts once.
class ChallengeStore {
 public:
  explicit ChallengeStore(ServerContext& context) : context(context) {}

  static QString ChallengeColumns();  // plus the aliases `votes`, `rating`, `cat_position`
  static QString ChallengeFrom();
  QJsonObject ChallengeRecord(const QSqlQuery& row) const;
  QJsonObject ChallengeById(qint64 id);
  std::optional<ChallengeTimes> TimesOf(qint64 challengeId);

  static QString DesignColumns();
  static QString DesignFrom();
  QJsonObject DesignRecord(const QSqlQuery& row) const;
  // The challenge a design belongs to, when the design exists.
  std::optional<qint64> ChallengeOfDesign(qint64 designId);

  static QString EntryColumns();
  static QString EntryFrom();
  QJsonObject EntryRecord(const QSqlQuery& row, ArtworkFiles::Size size) const;
  QJsonObject EntryById(qint64 id, ArtworkFiles::Size size);
  std::optional<qint64> AddEntry(qint64 challengeId, qint64 designId, qint64 userId, const QString& stem, qint64 createdAt);
  std::optional<qint64> ChallengeOfEntry(qint64 entryId);

  // Records the user's vote on an entry, replacing an earlier one.
  bool Vote(qint64 entryId, qint64 userId, int amount);

  // For account deletion: the user's votes and entries go; the entries' stems are added to
  // `stems`, whose files the caller removes once the deletion is committed.
  bool RemoveUser(qint64 userId, QStringList& stems);

 private:
  bool Recount(qint64 entryId);
  ServerContext& context;
};

}  // namespace server

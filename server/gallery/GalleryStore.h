#pragma once

#include "server/ServerContext.h"
#include "server/community/ArtworkFiles.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QSqlQuery>
#include <QString>

#include <optional>

namespace server {

// Published artworks and their likes. A like is one row per (image, liker), where the liker is a
// signed-in user or, for likes sent without a token, a hash of the client's address; the count
// on the image is recomputed from those rows, so repeating a like or an unlike changes nothing
// and a count never goes below zero.
class GalleryStore {
 public:
  explicit GalleryStore(ServerContext& context) : context(context) {}

  // Columns and FROM clause of a `GalleryImage` row, read by Record.
  static QString Columns();
  static QString From();
  QJsonObject Record(const QSqlQuery& row, ArtworkFiles::Size size) const;
  // The record of one image, or an empty object.
  QJsonObject ById(qint64 id, ArtworkFiles::Size size);

  std::optional<qint64> Publish(qint64 userId, qint64 pictureId, const QString& stem, qint64 createdAt);

  static QString UserLiker(qint64 userId);
  static QString AddressLiker(const QHostAddress& address);
  // Adds or removes the liker's like and answers the image's new count.
  std::optional<qint64> SetLike(qint64 imageId, const QString& liker, bool liked);

  // For account deletion: the user's likes and artworks go; the artworks' stems are added to
  // `stems`, whose files the caller removes once the deletion is committed.
  bool RemoveUser(qint64 userId, QStringList& stems);
  // `like` (likes received) and `published` of the profile lookup.
  void AddStats(qint64 userId, QJsonObject& stats);

 private:
  bool Recount(qint64 imageId);
  ServerContext& context;
};

}  // namespace server

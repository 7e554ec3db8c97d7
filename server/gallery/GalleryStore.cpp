/*
 * Stores artworks and likes and turns joined rows into the records that are sent. The like rows
 * are the source of truth, and the number on the image is a copy that is counted afresh after a
 * change, so code that touches likes has to end in a recount. Reading relies on a fixed column
 * order shared by the SELECT list and the code that unpacks it. No method opens a transaction, so
 * a caller that needs several steps to hold together must provide one.
 */
#include "server/gallery/GalleryStore.h"

#include "server/accounts/AccountStore.h"
#include "server/accounts/TokenAuth.h"
#include "server/common/Timestamps.h"

#include <QStringList>

namespace server {

namespace {
// Where the account columns start in a row: the image and picture columns before them take indexes
// 0 to 6. A column added there shifts this number.
constexpr int kUserColumn = 7;
}

// Record reads these by position, so their order must match the indexes it uses.
QString GalleryStore::Columns() {
  return QStringLiteral("g.id, g.user_id, g.picture_id, g.image_stem, g.likes, g.created_at, p.name, ") +
         AccountStore::Columns(QStringLiteral("u."));
}

// These are inner joins: an image whose picture or user row is gone does not appear in the results
// at all.
QString GalleryStore::From() {
  return QStringLiteral("FROM gallery_images g JOIN pictures p ON p.id = g.picture_id JOIN users u ON u.id = g.user_id");
}

QJsonObject GalleryStore::Record(const QSqlQuery& row, ArtworkFiles::Size size) const {
  const UserRow user = AccountStore::FromRow(row, kUserColumn);
  QJsonObject record{
      {QStringLiteral("created_at"), Timestamps::Iso(row.value(5).toLongLong())},
      {QStringLiteral("data"), QJsonValue::Null},
      {QStringLiteral("generated"), QJsonValue::Null},
      {QStringLiteral("id"), row.value(0).toLongLong()},
      {QStringLiteral("like"), row.value(4).toLongLong()},
      {QStringLiteral("scratch"), QJsonObject{{QStringLiteral("id"), row.value(2).toLongLong()},
                                              {QStringLiteral("name"), row.value(6).toString()}}},
      {QStringLiteral("user"), AccountStore(context).InfoRecord(user)},
      {QStringLiteral("userId"), user.id},
      {QStringLiteral("zipped"), QJsonValue::Null},
  };
  ArtworkFiles::AddPreviews(context, row.value(3).toString(), size, record);
  return record;
}

// A failed query and an unknown id both give the empty object, so the caller cannot tell them
// apart.
QJsonObject GalleryStore::ById(qint64 id, ArtworkFiles::Size size) {
  auto rows = context.db.Run(QStringLiteral("SELECT %1 %2 WHERE g.id = ?").arg(Columns(), From()), {id});
  if (!rows || !rows->next()) return {};
  return Record(*rows, size);
}

std::optional<qint64> GalleryStore::Publish(qint64 userId, qint64 pictureId, const QString& stem, qint64 createdAt) {
  return context.db.Insert(QStringLiteral("INSERT INTO gallery_images (user_id, picture_id, image_stem, likes, created_at) "
                                          "VALUES (?, ?, ?, 0, ?)"),
                           {userId, pictureId, stem, createdAt});
}

// The "user:" and "addr:" prefixes keep the two kinds of liker from ever matching each other in
// the shared column.
QString GalleryStore::UserLiker(qint64 userId) { return QStringLiteral("user:%1").arg(userId); }

QString GalleryStore::AddressLiker(const QHostAddress& address) {
  // An IPv4 client may arrive as "::ffff:a.b.c.d"; both spellings are one client. Only a hash
  // is kept, so the table holds no client addresses.
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  const QString text = isV4 ? QHostAddress(v4).toString() : address.toString();
  return QStringLiteral("addr:") + TokenAuth::HashKey(text);
}

// Counting instead of adding or subtracting one means that a wrong count is put right by the next
// change.
bool GalleryStore::Recount(qint64 imageId) {
  return context.db
      .Run(QStringLiteral("UPDATE gallery_images SET likes = (SELECT COUNT(*) FROM gallery_likes WHERE image_id = ?) "
                          "WHERE id = ?"),
           {imageId, imageId})
      .has_value();
}

std::optional<qint64> GalleryStore::SetLike(qint64 imageId, const QString& liker, bool liked) {
  Database& db = context.db;
  // Looked up first so that a repeated like inserts no second row and a repeated unlike deletes
  // nothing; the recount still runs, and the answer is the current number.
  const bool present = db.Scalar(QStringLiteral("SELECT 1 FROM gallery_likes WHERE image_id = ? AND liker = ?"),
                                 {imageId, liker})
                           .has_value();
  bool ok = true;
  if (liked && !present)
    ok = db.Run(QStringLiteral("INSERT INTO gallery_likes (image_id, liker, created_at) VALUES (?, ?, ?)"),
                {imageId, liker, Timestamps::Now()})
             .has_value();
  if (!liked && present)
    ok = db.Run(QStringLiteral("DELETE FROM gallery_likes WHERE image_id = ? AND liker = ?"), {imageId, liker}).has_value();
  if (!ok || !Recount(imageId)) return std::nullopt;
  const auto count = db.Scalar(QStringLiteral("SELECT likes FROM gallery_images WHERE id = ?"), {imageId});
  // An id without an image has no row to read here, so it ends in nullopt and not in a count of 0.
  if (!count) return std::nullopt;
  return count->toLongLong();
}

// After false some of the deletes may already have run and `stems` may be partly filled, so the
// caller must roll back and leave the files alone.
bool GalleryStore::RemoveUser(qint64 userId, QStringList& stems) {
  Database& db = context.db;
  const QString liker = UserLiker(userId);
  // Collected before the deletes, because the like rows are the only record of which images need a
  // new count.
  QList<qint64> liked;
  if (auto rows = db.Run(QStringLiteral("SELECT image_id FROM gallery_likes WHERE liker = ?"), {liker})) {
    while (rows->next()) liked.append(rows->value(0).toLongLong());
  } else {
    return false;
  }
  if (auto rows = db.Run(QStringLiteral("SELECT image_stem FROM gallery_images WHERE user_id = ?"), {userId})) {
    while (rows->next()) stems.append(rows->value(0).toString());
  } else {
    return false;
  }
  // Removes the likes the user gave and those on the user's own images. It has to run before the
  // images are deleted, since the subquery finds them through their rows.
  if (!db.Run(QStringLiteral("DELETE FROM gallery_likes WHERE liker = ? OR image_id IN "
                             "(SELECT id FROM gallery_images WHERE user_id = ?)"),
              {liker, userId}) ||
      !db.Run(QStringLiteral("DELETE FROM gallery_images WHERE user_id = ?"), {userId}))
    return false;
  // If the user liked an own artwork, its id is in this list too; that image is gone by now and
  // the update simply matches no row.
  for (const qint64 image : liked)
    if (!Recount(image)) return false;
  return true;
}

// The sum over no artworks is NULL, which COALESCE turns into 0. When a query fails, its key is
// left as it was in `stats`.
void GalleryStore::AddStats(qint64 userId, QJsonObject& stats) {
  const auto likes = context.db.Scalar(QStringLiteral("SELECT COALESCE(SUM(likes), 0) FROM gallery_images WHERE user_id = ?"), {userId});
  const auto published = context.db.Scalar(QStringLiteral("SELECT COUNT(*) FROM gallery_images WHERE user_id = ?"), {userId});
  if (likes) stats.insert(QStringLiteral("like"), likes->toLongLong());
  if (published) stats.insert(QStringLiteral("published"), published->toLongLong());
}

}  // namespace server

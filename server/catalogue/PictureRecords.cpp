/*
 * Turns a selected picture row into the JSON object that clients receive. Columns and FromRow
 * depend on the same column order and must change together.
 */
#include "server/catalogue/PictureRecords.h"

namespace server {

QString PictureRecords::Columns(const QString& prefix) {
  // The prefix replaces all five markers, so "p." gives p.id, p.is_new and so on.
  return QStringLiteral("%1id, %1is_new, %1preview_path, %1outline_path, %1region_path").arg(prefix);
}

// `c` is the position of the id, so a query may select other columns first. The row must already
// stand on a record.
QJsonObject PictureRecords::FromRow(const ServerContext& context, const QSqlQuery& row, int c) {
  const QString outline = context.MediaUrl(row.value(c + 3).toString());
  return {
      {QStringLiteral("id"), row.value(c).toLongLong()},
      {QStringLiteral("is_new"), row.value(c + 1).toInt() != 0},
      {QStringLiteral("preview"), context.MediaUrl(row.value(c + 2).toString())},
      {QStringLiteral("outline"), outline},
      {QStringLiteral("region"), context.MediaUrl(row.value(c + 4).toString())},
      // `file` is the source line art; the other carried fields have no counterpart here.
      {QStringLiteral("file"), outline},
      {QStringLiteral("data"), QJsonValue::Null},
      {QStringLiteral("generated"), QJsonValue::Null},
      {QStringLiteral("zipped"), QJsonValue::Null},
  };
}

QJsonObject PictureRecords::ById(ServerContext& context, qint64 id) {
  auto query = context.db.Run(QStringLiteral("SELECT %1 FROM pictures WHERE id = ?").arg(Columns()), {id});
  // A failed query and an unknown id look the same to the caller.
  if (!query || !query->next()) return {};
  return FromRow(context, *query);
}

}  // namespace server

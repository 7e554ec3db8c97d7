#pragma once

#include "server/ServerContext.h"

#include <QJsonObject>
#include <QSqlQuery>
#include <QString>

namespace server {

// The catalogue picture record (`id`, `is_new`, `preview`, `outline`, `region`, `file`, `data`,
// `generated`, `zipped`) built from a row selected with Columns(); also what other areas nest
// when they refer to a catalogue picture.
class PictureRecords {
 public:
  // Columns to select, in the order FromRow reads them; `prefix` qualifies them ("p.").
  static QString Columns(const QString& prefix = {});
  static QJsonObject FromRow(const ServerContext& context, const QSqlQuery& row, int firstColumn = 0);
  // The record of one picture, or an empty object when there is no such picture.
  static QJsonObject ById(ServerContext& context, qint64 id);
};

}  // namespace server

#pragma once

#include <QByteArray>

namespace server {

// JSON strings written straight into bytes, for answers built often enough that a QJsonObject per
// record costs more than the database. Escapes as QJsonDocument does, so both write the same bytes.
class JsonText {
 public:
  // Appends `utf8` to `out` escaped, without quotes.
  static void AppendEscaped(QByteArray& out, const QByteArray& utf8);
  // `utf8` as a JSON string, quotes included.
  static QByteArray Quoted(const QByteArray& utf8);
};

}  // namespace server

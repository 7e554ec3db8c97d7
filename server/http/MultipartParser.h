#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace server {

// One part of a multipart/form-data body.
struct MultipartPart {
  QString name;
  QString fileName;
  bool isFile = false;
  QByteArray contentType;
  QByteArray data;
};

// Splits a multipart/form-data body (RFC 7578) into its parts. Anything malformed (no boundary,
// a part without a name, a missing closing delimiter) gives nullopt and the reason.
class MultipartParser {
 public:
  static QByteArray BoundaryOf(const QByteArray& contentType);
  static std::optional<QList<MultipartPart>> Parse(const QByteArray& body, const QByteArray& boundary,
                                                   QString* error);
};

}  // namespace server

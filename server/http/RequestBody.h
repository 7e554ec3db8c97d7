#pragma once

#include "server/http/ApiRequest.h"
#include "server/http/ApiResponse.h"
#include "server/http/FieldErrors.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

namespace server {

struct UploadedFile {
  QString fileName;
  QByteArray contentType;
  QByteArray data;
};

// The fields of a request body, read from JSON, a URL-encoded form or a multipart form according
// to the Content-Type, so a route reads its fields the same way whichever encoding the client used.
class RequestBody {
 public:
  // A body that cannot be read answers 400 (or 415 for a type we do not read) instead.
  static std::variant<RequestBody, ApiResponse> Parse(const ApiRequest& request);

  bool Has(const QString& key) const { return values.contains(key) || files.contains(key); }
  enum class Need { Required, Optional };
  // The text of a field. A missing required field, or a value that is not text, is recorded in
  // `errors`; the answer is then nullopt.
  std::optional<QString> Text(const QString& key, FieldErrors& errors, Need need = Need::Required) const;
  // A true/false field; forms may send "true"/"false"/"1"/"0".
  std::optional<bool> Flag(const QString& key, FieldErrors& errors) const;
  const UploadedFile* File(const QString& key) const;

 private:
  QJsonObject values;
  QHash<QString, UploadedFile> files;
};

}  // namespace server

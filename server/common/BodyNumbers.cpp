/*
 * Reads one whole number out of a request body, choosing the JSON or the form route by the
 * Content-Type header. A missing or malformed value is recorded in the field errors and answered
 * with no value, so callers must look at the errors to tell it from an optional key left out.
 */
#include "server/common/BodyNumbers.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace server {

namespace {

// Text such as " 12 " gives 12; "1.5", an empty text and numbers beyond 64 bits give no value.
std::optional<qint64> FromText(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

std::optional<qint64> BodyNumbers::Int(const ApiRequest& request, const RequestBody& body, const QString& key,
                                       FieldErrors& errors, Need need) {
  const QString invalid = QStringLiteral("A valid integer is required.");
  const QByteArray type = request.Header("Content-Type").split(';').first().trimmed().toLower();
  if (type.isEmpty() || type == "application/json") {
    // RequestBody::Parse has already refused a body that is not a JSON object.
    const QJsonObject object = QJsonDocument::fromJson(request.Body()).object();
    if (!object.contains(key)) {
      if (need == Need::Required) errors.Add(key, QStringLiteral("This field is required."));
      return std::nullopt;
    }
    const QJsonValue value = object.value(key);
    if (value.isDouble()) {
      const double number = value.toDouble();
      // Below 9.0e15 a double still holds whole numbers exactly, so the cast loses nothing: 7.0
      // passes, 7.5 does not.
      if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15) return qint64(number);
    } else if (value.isString()) {
      if (const auto parsed = FromText(value.toString())) return parsed;
    }
    errors.Add(key, invalid);
    return std::nullopt;
  }
  if (!body.Has(key)) {
    if (need == Need::Required) errors.Add(key, QStringLiteral("This field is required."));
    return std::nullopt;
  }
  const auto text = body.Text(key, errors);
  if (!text) return std::nullopt;
  const auto parsed = FromText(*text);
  if (!parsed) errors.Add(key, invalid);
  return parsed;
}

}  // namespace server

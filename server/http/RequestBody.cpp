/*
 * Decodes a request body into named values and uploaded files, choosing the decoder by media type.
 * Parse returns either the filled object or a finished error answer, so callers must check which
 * one they hold. The field readers then work on the decoded values and collect problems in the
 * caller's FieldErrors instead of stopping at the first, which lets one answer report several bad
 * fields.
 */
#include "server/http/RequestBody.h"

#include "server/http/MultipartParser.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>
#include <QUrlQuery>

namespace server {

namespace {

ApiResponse ParseError(const QString& text) {
  return ApiResponse::Error(StatusCode::BadRequest, text, {{QStringLiteral("parse_error"), text}});
}

}  // namespace

std::variant<RequestBody, ApiResponse> RequestBody::Parse(const ApiRequest& request) {
  RequestBody result;
  const QByteArray& body = request.Body();
  // An empty body counts as no fields whatever its Content-Type, so required fields are reported
  // later by Text.
  if (body.isEmpty()) return result;

  const QByteArray contentType = request.Header("Content-Type");
  // Drops parameters and case: "Application/JSON; charset=utf-8" becomes "application/json". A
  // missing header leaves this empty and is read as JSON.
  const QByteArray mediaType = contentType.split(';').first().trimmed().toLower();
  if (mediaType == "application/json" || mediaType.isEmpty()) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
      return ParseError(QStringLiteral("JSON parse error - %1").arg(error.errorString()));
    if (!document.isObject())
      return ParseError(QStringLiteral("JSON parse error - the body must be a JSON object."));
    result.values = document.object();
    return result;
  }
  if (mediaType == "application/x-www-form-urlencoded") {
    // Forms encode spaces as "+", which QUrlQuery leaves alone.
    QByteArray text = body;
    // Must happen before percent-decoding, so that an encoded plus survives: "a+b%2Bc" becomes "a
    // b+c".
    text.replace('+', ' ');
    const QUrlQuery query{QString::fromUtf8(text)};
    // A repeated key overwrites the earlier value, so the last one wins.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) result.values.insert(key, value);
    return result;
  }
  if (mediaType == "multipart/form-data") {
    QString error;
    // The boundary is case-sensitive, so it is read from the untouched header and not from the
    // lowercased media type.
    const auto parts = MultipartParser::Parse(body, MultipartParser::BoundaryOf(contentType), &error);
    if (!parts) return ParseError(error);
    for (const MultipartPart& part : *parts) {
      if (part.isFile)
        result.files.insert(part.name, UploadedFile{part.fileName, part.contentType, part.data});
      else
        result.values.insert(part.name, QString::fromUtf8(part.data));
    }
    return result;
  }
  const QString text = QStringLiteral("Unsupported media type \"%1\" in request.").arg(QString::fromLatin1(mediaType));
  return ApiResponse::Error(StatusCode::UnsupportedMediaType, text);
}

std::optional<QString> RequestBody::Text(const QString& key, FieldErrors& errors, Need need) const {
  const auto it = values.constFind(key);
  // Need matters only for an absent key. A field that is present but null or not a string is an
  // error even when it is optional.
  if (it == values.constEnd()) {
    if (need == Need::Required) errors.Add(key, QStringLiteral("This field is required."));
    return std::nullopt;
  }
  if (it->isString()) return it->toString();
  if (it->isNull()) errors.Add(key, QStringLiteral("This field may not be null."));
  else errors.Add(key, QStringLiteral("Not a valid string."));
  return std::nullopt;
}

std::optional<bool> RequestBody::Flag(const QString& key, FieldErrors& errors) const {
  const auto it = values.constFind(key);
  // An absent flag gives nullopt without an error, leaving the default to the caller; an unusable
  // value gives nullopt and an error.
  if (it == values.constEnd()) return std::nullopt;
  if (it->isBool()) return it->toBool();
  // Form values arrive as strings, hence the text spellings. A JSON number 1 is neither a bool nor
  // a string and is refused.
  if (it->isString()) {
    const QString text = it->toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  }
  errors.Add(key, QStringLiteral("Must be a valid boolean."));
  return std::nullopt;
}

// The pointer leads into this object's own `files`, so it must not outlive the RequestBody. Null
// means no such file was sent.
const UploadedFile* RequestBody::File(const QString& key) const {
  const auto it = files.constFind(key);
  return it == files.constEnd() ? nullptr : &*it;
}

}  // namespace server

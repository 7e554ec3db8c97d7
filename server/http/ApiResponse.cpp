/*
 * Builds answers and turns them into HTTP/1.1 bytes. Error and its shortcuts end in Json, while
 * Later yields only a holder for an answer still to come. SerializeHead takes Content-Length from
 * the body, so the body has to be final before the head is written.
 */
#include "server/http/ApiResponse.h"

#include <QJsonDocument>
#include <QMetaEnum>

namespace server {

namespace {

QByteArray ReasonPhrase(StatusCode status) {
  switch (status) {
    case StatusCode::Ok: return "OK";
    case StatusCode::NotModified: return "Not Modified";
    case StatusCode::BadRequest: return "Bad Request";
    case StatusCode::Unauthorized: return "Unauthorized";
    case StatusCode::Forbidden: return "Forbidden";
    case StatusCode::NotFound: return "Not Found";
    case StatusCode::MethodNotAllowed: return "Method Not Allowed";
    case StatusCode::PayloadTooLarge: return "Payload Too Large";
    case StatusCode::RequestTimeout: return "Request Timeout";
    case StatusCode::UnsupportedMediaType: return "Unsupported Media Type";
    case StatusCode::TooManyRequests: return "Too Many Requests";
    case StatusCode::InternalServerError: return "Internal Server Error";
    case StatusCode::ServiceUnavailable: return "Service Unavailable";
    default: break;
  }
  // Rarer codes take their enumerator's name; the phrase is informative only.
  const char* key = QMetaEnum::fromType<StatusCode>().valueToKey(int(status));
  // A value without an enumerator still gets a phrase, so the status line keeps its shape.
  return key ? QByteArray(key) : QByteArray("Status");
}

}  // namespace

ApiResponse ApiResponse::Json(const QJsonObject& object, StatusCode status) {
  ApiResponse response;
  response.status = status;
  response.contentType = "application/json";
  response.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
  return response;
}

ApiResponse ApiResponse::Error(StatusCode status, const QString& text, const QJsonObject& extra) {
  QJsonObject body = extra;
  // Keys already in `extra` win over the text: NotFound("No such work.") answers error "No such
  // work." but detail "Not found.", while Error without `extra` puts the same text in both.
  if (!body.contains(QStringLiteral("error"))) body.insert(QStringLiteral("error"), text);
  if (!body.contains(QStringLiteral("detail"))) body.insert(QStringLiteral("detail"), text);
  return Json(body, status);
}

ApiResponse ApiResponse::NotFound(const QString& text) {
  return Error(StatusCode::NotFound, text, {{QStringLiteral("detail"), QStringLiteral("Not found.")}});
}

ApiResponse ApiResponse::ServerError() {
  return Error(StatusCode::InternalServerError,
               QStringLiteral("The server could not complete the request. Please try again later."));
}

ApiResponse ApiResponse::Later(std::shared_ptr<DeferredAnswer> answer) {
  ApiResponse response;
  // The status stays Ok and the body empty, so `deferred` has to be checked before this is
  // serialized.
  response.deferred = std::move(answer);
  return response;
}

ApiResponse& ApiResponse::WithHeader(const QByteArray& name, const QByteArray& value) {
  // Appends without replacing, so a name given twice is sent twice. Content-Type belongs in
  // contentType, which SerializeHead writes on its own line.
  headers.append({name, value});
  return *this;
}

QByteArray ApiResponse::SerializeHead() const {
  QByteArray out;
  out.reserve(256);
  out += "HTTP/1.1 ";
  out += QByteArray::number(int(status));
  out += ' ';
  out += ReasonPhrase(status);
  out += "\r\n";
  if (!contentType.isEmpty()) {
    out += "Content-Type: ";
    out += contentType;
    out += "\r\n";
  }
  // A 304 carries no body and must not announce the length of one.
  if (status != StatusCode::NotModified) {
    out += "Content-Length: ";
    // Counts bytes, not characters: an "é" in the UTF-8 JSON adds 2.
    out += QByteArray::number(body.size());
    out += "\r\n";
  }
  for (const auto& header : headers) {
    out += header.first;
    out += ": ";
    out += header.second;
    out += "\r\n";
  }
  // This blank line ends the head; whatever follows is read as the body.
  out += "\r\n";
  return out;
}

QByteArray ApiResponse::Serialize() const {
  // A body set on a 304 is dropped here, in step with the missing Content-Length.
  return status == StatusCode::NotModified ? SerializeHead() : SerializeHead() + body;
}

}  // namespace server

#pragma once

#include <QByteArray>
#include <QHttpServerResponder>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace server {

class DeferredAnswer;

using StatusCode = QHttpServerResponder::StatusCode;

// One answer of the service (status, headers, body), built by a route and written by HttpFrontend.
// Error answers always carry a readable `error` text next to `detail`, because the app shows the
// first of `error`, `invalid`, ..., `detail` that is present.
struct ApiResponse {
  StatusCode status = StatusCode::Ok;
  QByteArray contentType;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;
  // Work done once the answer has been handed to the network, so the time an answer takes does
  // not tell what this work found (or how long it took).
  std::function<void()> afterSent;
  // Set when the answer comes later (see DeferredAnswer); the other fields are then unused.
  std::shared_ptr<DeferredAnswer> deferred;

  static ApiResponse Json(const QJsonObject& object, StatusCode status = StatusCode::Ok);
  static ApiResponse Error(StatusCode status, const QString& text, const QJsonObject& extra = {});
  static ApiResponse NotFound(const QString& text = QStringLiteral("Not found."));
  static ApiResponse ServerError();
  static ApiResponse Later(std::shared_ptr<DeferredAnswer> answer);

  ApiResponse& WithHeader(const QByteArray& name, const QByteArray& value);
  // The status line and headers of the HTTP/1.1 message, with the blank line that ends them.
  QByteArray SerializeHead() const;
  // The whole HTTP/1.1 message.
  QByteArray Serialize() const;
};

}  // namespace server

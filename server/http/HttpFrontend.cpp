#include "server/http/HttpFrontend.h"

#include "server/http/DeferredAnswer.h"
#include "server/http/GuardedTcpServer.h"

#include <QPointer>
#include <QTcpSocket>

namespace server {

HttpFrontend::HttpFrontend(const Router& router, const ServerConfig& config, QObject* parent)
    : QAbstractHttpServer(parent), router(router), config(config) {}

ApiResponse HttpFrontend::TooLarge() {
  return ApiResponse::Error(StatusCode::PayloadTooLarge, QStringLiteral("Request body is too large."));
}

qint64 HttpFrontend::PendingBodyBytes() const { return tcp ? tcp->Budget().Held() : 0; }

std::optional<quint16> HttpFrontend::Listen(const QHostAddress& address, quint16 port, QString* error) {
  auto closing = [](ApiResponse response) { return response.WithHeader("Connection", "close").Serialize(); };
  ConnectionRules rules;
  rules.maxBodyBytes = config.maxBodyBytes;
  rules.headerTimeout = config.headerTimeout;
  rules.bodyTimeout = config.bodyTimeout;
  rules.idleTimeout = config.idleTimeout;
  rules.tooLargeAnswer = closing(TooLarge());
  rules.busyAnswer = closing(ApiResponse::Error(StatusCode::ServiceUnavailable,
                                                QStringLiteral("The server is receiving too many uploads. Try again shortly."))
                                 .WithHeader("Retry-After", "5"));
  rules.timeoutAnswer = closing(ApiResponse::Error(StatusCode::RequestTimeout, QStringLiteral("The request took too long to arrive.")));
  auto* listener = new GuardedTcpServer(std::move(rules), config.maxPendingBodyBytes, this);
  // Connections that arrive in a burst wait in the kernel's queue until they are taken, and past
  // its length they are dropped and retried by the client only after a second or more.
  listener->setListenBacklogSize(config.listenBacklog);
  listener->setMaxPendingConnections(config.listenBacklog);
  if (!listener->listen(address, port)) {
    if (error) *error = QStringLiteral("Cannot listen on %1:%2: %3").arg(address.toString()).arg(port).arg(listener->errorString());
    delete listener;
    return std::nullopt;
  }
  bind(listener);
  tcp = listener;
  return listener->serverPort();
}

bool HttpFrontend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  ApiRequest api(request);
  ApiResponse response = api.Body().size() > config.maxBodyBytes ? TooLarge() : router.Dispatch(api);
  const bool close = api.Header("Connection").trimmed().compare("close", Qt::CaseInsensitive) == 0;
  const bool headOnly = api.Method() == QHttpServerRequest::Method::Head;
  if (!response.deferred) {
    Write(socket, std::move(response), headOnly, close);
    return true;
  }
  if (auto* guard = ConnectionGuard::Of(socket)) guard->Handling();
  // A client that went away meanwhile takes its socket with it; the answer is then dropped.
  response.deferred->OnSend([socket = QPointer<QTcpSocket>(socket), headOnly, close](ApiResponse later) {
    if (socket && socket->state() == QAbstractSocket::ConnectedState) Write(socket, std::move(later), headOnly, close);
  });
  return true;
}

void HttpFrontend::Write(QTcpSocket* socket, ApiResponse response, bool headOnly, bool close) {
  if (close) response.WithHeader("Connection", "close");
  // One write per answer: a head sent apart from its body waits for the client's delayed
  // acknowledgement before the body may follow.
  socket->write(headOnly ? response.SerializeHead() : response.Serialize());
  if (response.afterSent) {
    socket->flush();
    response.afterSent();
  }
  if (auto* guard = ConnectionGuard::Of(socket)) guard->Answered();
  if (close) socket->disconnectFromHost();
}

void HttpFrontend::missingHandler(const QHttpServerRequest&, QTcpSocket*) {
  // handleRequest answers every request itself, unknown addresses included.
}

}  // namespace server

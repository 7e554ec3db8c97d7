#include "server/http/HttpFrontend.h"

#include "server/http/DeferredAnswer.h"
#include "server/http/GuardedTcpServer.h"

#include <QPointer>
#include <QTcpSocket>

namespace server {

HttpFrontend::HttpFrontend(const Router& router, const ServerConfig& config, std::shared_ptr<BodyBudget> budget,
                           QObject* parent)
    : QAbstractHttpServer(parent), router(router), config(config), budget(std::move(budget)) {}

ApiResponse HttpFrontend::TooLarge() {
  return ApiResponse::Error(StatusCode::PayloadTooLarge, QStringLiteral("Request body is too large."));
}

bool HttpFrontend::Attach(qintptr listening, QString* error) {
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
  auto* connections = new GuardedTcpServer(std::move(rules), budget, this);
  // Connections are handed over one by one and taken at once; none should wait for a limit here.
  connections->setMaxPendingConnections(config.listenBacklog);
  if (!connections->Attach(listening)) {
    if (error) *error = QStringLiteral("Cannot share the listening socket: %1").arg(connections->errorString());
    delete connections;
    return false;
  }
  bind(connections);
  tcp = connections;
  return true;
}

void HttpFrontend::Adopt(qintptr descriptor) { tcp->Adopt(descriptor); }

bool HttpFrontend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  ApiRequest api(request);
  api.TrustProxies(config.trustedProxies);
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

#include "server/http/HttpFrontend.h"

#include "server/http/GuardedTcpServer.h"

#include <QTcpSocket>

namespace server {

HttpFrontend::HttpFrontend(const Router& router, qint64 maxBodyBytes, QObject* parent)
    : QAbstractHttpServer(parent), router(router), maxBodyBytes(maxBodyBytes) {}

ApiResponse HttpFrontend::TooLarge() {
  return ApiResponse::Error(StatusCode::PayloadTooLarge, QStringLiteral("Request body is too large."));
}

std::optional<quint16> HttpFrontend::Listen(const QHostAddress& address, quint16 port, QString* error) {
  ApiResponse tooLarge = TooLarge();
  tooLarge.WithHeader("Connection", "close");
  auto* tcp = new GuardedTcpServer(maxBodyBytes, tooLarge.Serialize(), this);
  if (!tcp->listen(address, port)) {
    if (error) *error = QStringLiteral("Cannot listen on %1:%2: %3").arg(address.toString()).arg(port).arg(tcp->errorString());
    delete tcp;
    return std::nullopt;
  }
  bind(tcp);
  return tcp->serverPort();
}

bool HttpFrontend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  ApiRequest api(request);
  ApiResponse response = api.Body().size() > maxBodyBytes ? TooLarge() : router.Dispatch(api);
  const bool close = api.Header("Connection").trimmed().compare("close", Qt::CaseInsensitive) == 0;
  if (close) response.WithHeader("Connection", "close");
  // One write per answer: a head sent apart from its body waits for the client's delayed
  // acknowledgement before the body may follow.
  socket->write(api.Method() == QHttpServerRequest::Method::Head ? response.SerializeHead() : response.Serialize());
  if (response.afterSent) {
    socket->flush();
    response.afterSent();
  }
  if (close) socket->disconnectFromHost();
  return true;
}

void HttpFrontend::missingHandler(const QHttpServerRequest&, QTcpSocket*) {
  // handleRequest answers every request itself, unknown addresses included.
}

}  // namespace server

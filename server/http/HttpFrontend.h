#pragma once

#include "server/ServerConfig.h"
#include "server/http/Router.h"

#include <QAbstractHttpServer>
#include <QHostAddress>

#include <optional>

namespace server {

class GuardedTcpServer;

// The HTTP side of the service: takes each parsed request from QtHttpServer, hands it to the
// router and writes the answer in one piece, at once or, for a deferred answer, once it comes
// (other requests are served meanwhile). Bodies above the limit are refused here as well as
// by the connection guards, which catch them before they are buffered and hold every connection
// to the time-outs and the body budget of the configuration.
class HttpFrontend : public QAbstractHttpServer {
  Q_OBJECT

 public:
  HttpFrontend(const Router& router, const ServerConfig& config, QObject* parent = nullptr);

  // Listens on address:port (0 picks a free port) and answers the port, or nullopt and the reason.
  std::optional<quint16> Listen(const QHostAddress& address, quint16 port, QString* error);

  static ApiResponse TooLarge();
  // Bytes of unfinished bodies held at this moment, over all connections; 0 before Listen.
  qint64 PendingBodyBytes() const;

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  // One write per answer (without the body for HEAD), then the work after it and the close.
  static void Write(QTcpSocket* socket, ApiResponse response, bool headOnly, bool close);

  const Router& router;
  const ServerConfig& config;
  GuardedTcpServer* tcp = nullptr;
};

}  // namespace server

#pragma once

#include "server/http/Router.h"

#include <QAbstractHttpServer>
#include <QHostAddress>

#include <optional>

namespace server {

// The HTTP side of the service: takes each parsed request from QtHttpServer, hands it to the
// router and writes the answer in one piece. Bodies above the limit are refused here as well as
// by the connection guard, which catches them before they are buffered.
class HttpFrontend : public QAbstractHttpServer {
  Q_OBJECT

 public:
  HttpFrontend(const Router& router, qint64 maxBodyBytes, QObject* parent = nullptr);

  // Listens on address:port (0 picks a free port) and answers the port, or nullopt and the reason.
  std::optional<quint16> Listen(const QHostAddress& address, quint16 port, QString* error);

  static ApiResponse TooLarge();

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  const Router& router;
  qint64 maxBodyBytes;
};

}  // namespace server

#pragma once

#include "server/ServerConfig.h"
#include "server/http/Router.h"

#include "server/http/BodyBudget.h"

#include <QAbstractHttpServer>

#include <memory>

namespace server {

class GuardedTcpServer;

// The HTTP side of one serving thread: takes each parsed request from QtHttpServer, hands it to
// the router and writes the answer in one piece, at once or, for a deferred answer, once it comes
// (other requests are served meanwhile). Bodies above the limit are refused here as well as
// by the connection guards, which catch them before they are buffered and hold every connection
// to the time-outs and the body budget of the configuration. Connections come from Adopt.
class HttpFrontend : public QAbstractHttpServer {
  Q_OBJECT

 public:
  HttpFrontend(const Router& router, const ServerConfig& config, std::shared_ptr<BodyBudget> budget,
               QObject* parent = nullptr);

  // Readies this frontend to take connections accepted from `listening`, the service's socket.
  bool Attach(qintptr listening, QString* error);
  // Serves a connection accepted on the service's socket; call on this object's thread.
  void Adopt(qintptr descriptor);

  static ApiResponse TooLarge();

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  // One write per answer (without the body for HEAD), then the work after it and the close.
  static void Write(QTcpSocket* socket, ApiResponse response, bool headOnly, bool close);

  const Router& router;
  const ServerConfig& config;
  std::shared_ptr<BodyBudget> budget;
  GuardedTcpServer* tcp = nullptr;
};

}  // namespace server

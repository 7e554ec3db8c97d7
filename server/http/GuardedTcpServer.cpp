#include "server/http/GuardedTcpServer.h"

#include <QTcpSocket>

namespace server {

GuardedTcpServer::GuardedTcpServer(ConnectionRules rules, qint64 maxPendingBodyBytes, QObject* parent)
    : QTcpServer(parent),
      rules(std::make_shared<const ConnectionRules>(std::move(rules))),
      budget(std::make_shared<BodyBudget>(maxPendingBodyBytes)) {}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  // Answers are written whole, so there is nothing for Nagle's algorithm to gather; it would
  // only hold back the last segment of each answer.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  new ConnectionGuard(socket, rules, budget);
  addPendingConnection(socket);
}

}  // namespace server

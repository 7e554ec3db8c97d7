#include "server/http/GuardedTcpServer.h"

#include <QTcpSocket>

#include <unistd.h>

namespace server {

GuardedTcpServer::GuardedTcpServer(ConnectionRules rules, std::shared_ptr<BodyBudget> budget, QObject* parent)
    : QTcpServer(parent), rules(std::make_shared<const ConnectionRules>(std::move(rules))), budget(std::move(budget)) {}

bool GuardedTcpServer::Attach(qintptr listening) {
  const int copy = ::dup(int(listening));
  if (copy < 0) return false;
  if (!setSocketDescriptor(copy)) {
    ::close(copy);
    return false;
  }
  pauseAccepting();
  return true;
}

QTcpSocket* GuardedTcpServer::nextPendingConnection() {
  QTcpSocket* socket = QTcpServer::nextPendingConnection();
  pauseAccepting();
  return socket;
}

void GuardedTcpServer::Adopt(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    ::close(int(descriptor));
    return;
  }
  // Answers are written whole, so there is nothing for Nagle's algorithm to gather; it would
  // only hold back the last segment of each answer.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  new ConnectionGuard(socket, rules, budget);
  addPendingConnection(socket);
}

}  // namespace server

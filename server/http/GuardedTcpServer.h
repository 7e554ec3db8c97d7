#pragma once

#include "server/http/BodyBudget.h"
#include "server/http/ConnectionGuard.h"

#include <QTcpServer>

#include <memory>

namespace server {

// The connections of one serving thread: each one handed over by the ConnectionDealer becomes a
// socket with a ConnectionGuard, all of them sharing one set of rules and, with every other
// thread, one budget for bodies in progress. It never accepts on its own: it holds a copy of the
// listening socket only because the HTTP layer takes its connections from a listening server.
class GuardedTcpServer : public QTcpServer {
  Q_OBJECT

 public:
  GuardedTcpServer(ConnectionRules rules, std::shared_ptr<BodyBudget> budget, QObject* parent = nullptr);
  // Takes a copy of `listening`, the dealer's socket, without accepting from it.
  bool Attach(qintptr listening);
  // Makes a guarded socket of an accepted connection and hands it to the HTTP layer.
  void Adopt(qintptr descriptor);
  // QTcpServer starts accepting again whenever a connection is taken; this one stays paused.
  QTcpSocket* nextPendingConnection() override;

 protected:
  // Should accepting resume all the same, what it accepts is guarded like the rest.
  void incomingConnection(qintptr descriptor) override { Adopt(descriptor); }

 private:
  std::shared_ptr<const ConnectionRules> rules;
  // Shared with the guards: the sockets they belong to are this object's children, deleted only
  // after its members.
  std::shared_ptr<BodyBudget> budget;
};

}  // namespace server

#pragma once

#include "server/http/BodyBudget.h"
#include "server/http/ConnectionGuard.h"

#include <QTcpServer>

#include <memory>

namespace server {

// The listening socket of the service: gives every connection a ConnectionGuard, all of them
// sharing one set of rules and one budget for bodies in progress.
class GuardedTcpServer : public QTcpServer {
  Q_OBJECT

 public:
  GuardedTcpServer(ConnectionRules rules, qint64 maxPendingBodyBytes, QObject* parent = nullptr);
  const BodyBudget& Budget() const { return *budget; }

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  std::shared_ptr<const ConnectionRules> rules;
  // Shared with the guards: the sockets they belong to are this object's children, deleted only
  // after its members.
  std::shared_ptr<BodyBudget> budget;
};

}  // namespace server

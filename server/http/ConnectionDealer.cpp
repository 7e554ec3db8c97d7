/*
 * Deals connections out by thread index: with 3 threads, 0, 1, 2, then 0 again.
 */
#include "server/http/ConnectionDealer.h"

namespace server {

ConnectionDealer::ConnectionDealer(int threads, std::function<void(int, qintptr)> deal, QObject* parent)
    : QTcpServer(parent), threads(threads), deal(std::move(deal)) {}

void ConnectionDealer::incomingConnection(qintptr descriptor) {
  deal(next, descriptor);
  next = (next + 1) % threads;
}

}  // namespace server

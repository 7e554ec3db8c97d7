#pragma once

#include <QTcpServer>

#include <functional>

namespace server {

// The service's one listening socket: accepts every connection and deals them out to the
// serving threads in turn, so each thread has about as many connections as the others.
class ConnectionDealer : public QTcpServer {
  Q_OBJECT

 public:
  // `deal` hands an accepted descriptor to the thread with the given index; it runs on this
  // object's thread and must not block.
  ConnectionDealer(int threads, std::function<void(int thread, qintptr descriptor)> deal, QObject* parent = nullptr);

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  const int threads;
  std::function<void(int, qintptr)> deal;
  int next = 0;
};

}  // namespace server

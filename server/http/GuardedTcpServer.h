#pragma once

#include <QByteArray>
#include <QTcpServer>

namespace server {

// The listening socket of the service. Each connection gets a guard that reads request heads
// before the HTTP layer does, because the HTTP layer buffers a whole body before anyone can look
// at it: a declared or actual body above the limit is answered 413 at once and the connection is
// closed, so an oversized upload costs neither the memory nor the wait.
class GuardedTcpServer : public QTcpServer {
  Q_OBJECT

 public:
  GuardedTcpServer(qint64 maxBodyBytes, QByteArray tooLargeAnswer, QObject* parent = nullptr);

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  qint64 maxBodyBytes;
  QByteArray tooLargeAnswer;
};

}  // namespace server

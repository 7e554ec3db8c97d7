#include "server/http/GuardedTcpServer.h"

#include <QTcpSocket>

namespace server {

namespace {

// Room for the request line and headers on top of the body limit.
constexpr qint64 kHeadAllowance = 64 * 1024;

class BodyLimitGuard : public QObject {
 public:
  BodyLimitGuard(QTcpSocket* socket, qint64 maxBodyBytes, const QByteArray& tooLargeAnswer)
      : QObject(socket), socket(socket), maxBodyBytes(maxBodyBytes), tooLargeAnswer(tooLargeAnswer) {
    // Connected before the HTTP layer sees the socket, so this runs first on every read.
    connect(socket, &QTcpSocket::readyRead, this, &BodyLimitGuard::OnReadyRead);
  }

 private:
  void OnReadyRead() {
    if (discarding) {
      Discard();
      return;
    }
    // The HTTP layer keeps a read transaction open while a request is incomplete, so no open
    // transaction means these bytes begin a new request and its head can be peeked at.
    if (!socket->isTransactionStarted()) {
      received = 0;
      const QByteArray head = socket->peek(std::min(socket->bytesAvailable(), kHeadAllowance));
      const qsizetype end = head.indexOf("\r\n\r\n");
      if (end >= 0) {
        const qint64 declared = DeclaredLength(head.left(end));
        if (declared > maxBodyBytes) {
          // No more than twice the limit is ever read, so a length near the largest number a
          // header can spell is cut to that before it is added to.
          Reject(end + 4 + std::min(declared, 2 * maxBodyBytes));
          return;
        }
      }
    }
    received += socket->bytesAvailable();
    // Bodies without a declared length (chunked) are caught by counting.
    if (received > maxBodyBytes + kHeadAllowance) Reject(0);
  }

  static qint64 DeclaredLength(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n')) {
      const qsizetype colon = line.indexOf(':');
      if (colon <= 0) continue;
      if (line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) != 0) continue;
      bool ok = false;
      const qint64 value = line.mid(colon + 1).trimmed().toLongLong(&ok);
      return ok ? value : -1;
    }
    return -1;
  }

  void Reject(qint64 expectedBytes) {
    discarding = true;
    // Reading the rest the client is sending before closing lets it receive the answer instead
    // of a reset; a client that keeps sending past twice the limit is cut off.
    toDiscard = std::min(expectedBytes, 2 * maxBodyBytes);
    socket->write(tooLargeAnswer);
    Discard();
  }

  void Discard() {
    const qint64 n = socket->bytesAvailable();
    socket->skip(n);
    if (socket->isTransactionStarted()) socket->commitTransaction();
    toDiscard -= n;
    if (toDiscard <= 0) socket->disconnectFromHost();
  }

  QTcpSocket* socket;
  qint64 maxBodyBytes;
  QByteArray tooLargeAnswer;
  qint64 received = 0;
  bool discarding = false;
  qint64 toDiscard = 0;
};

}  // namespace

GuardedTcpServer::GuardedTcpServer(qint64 maxBodyBytes, QByteArray tooLargeAnswer, QObject* parent)
    : QTcpServer(parent), maxBodyBytes(maxBodyBytes), tooLargeAnswer(std::move(tooLargeAnswer)) {}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  // Answers are written whole, so there is nothing for Nagle's algorithm to gather; it would
  // only hold back the last segment of each answer.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  new BodyLimitGuard(socket, maxBodyBytes, tooLargeAnswer);
  addPendingConnection(socket);
}

}  // namespace server

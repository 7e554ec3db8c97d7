#pragma once

#include "server/http/BodyBudget.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QTcpSocket;

namespace server {

// What every connection of the service is held to, with the answers that end one.
struct ConnectionRules {
  qint64 maxBodyBytes = 0;
  std::chrono::milliseconds headerTimeout{0};  // from a request's first byte (or the connection) to its blank line
  std::chrono::milliseconds bodyTimeout{0};    // longest pause while a body arrives
  std::chrono::milliseconds idleTimeout{0};    // a kept-alive connection without a request
  // Whole HTTP messages that close the connection.
  QByteArray tooLargeAnswer;  // 413
  QByteArray busyAnswer;      // 503: the bodies in progress use up the budget
  QByteArray timeoutAnswer;   // 408
};

// Watches one connection ahead of the HTTP layer, which buffers a whole body before anyone can
// look at it and never lets a connection go on its own. It reads each request's head as it
// arrives: a declared or counted body above the limit is answered 413 at once, a body whose bytes
// no longer fit in the shared budget 503, and a head, body or idle connection that overstays its
// time is closed (408 when a request was under way). Made for each socket as its child.
class ConnectionGuard : public QObject {
  Q_OBJECT

 public:
  ConnectionGuard(QTcpSocket* socket, std::shared_ptr<const ConnectionRules> rules, std::shared_ptr<BodyBudget> budget);
  ~ConnectionGuard() override;

  static ConnectionGuard* Of(QTcpSocket* socket);
  // The HTTP layer has answered the request: what it held of the body is free again and the
  // connection waits for the next request.
  void Answered();
  // The request is complete and its answer is being worked out elsewhere: no time-out runs
  // until Answered.
  void Handling();

 private:
  enum class Phase { Waiting, Head, Body, Closing };

  void OnReadyRead();
  void OnTimeout();
  void ReadHead();
  void ReadBody(qint64 bytes);
  void StartTimer(std::chrono::milliseconds timeout);
  void Hold(qint64 bytes);
  void Reject(const QByteArray& answer, qint64 expectedBytes);
  void Discard();
  static qint64 DeclaredLength(const QByteArray& head);
  static bool Chunked(const QByteArray& head);

  QTcpSocket* socket;
  std::shared_ptr<const ConnectionRules> rules;
  std::shared_ptr<BodyBudget> budget;
  QTimer timer;
  Phase phase = Phase::Waiting;
  QByteArray head;          // the request's head so far, while in Phase::Head
  qint64 bodyExpected = 0;  // -1: chunked, counted as it comes
  qint64 bodyReceived = 0;
  qint64 held = 0;          // taken from the budget for this request
  bool discarding = false;
  qint64 toDiscard = 0;
};

}  // namespace server

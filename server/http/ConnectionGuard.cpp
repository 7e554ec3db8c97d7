#include "server/http/ConnectionGuard.h"

#include <QTcpSocket>

#include <algorithm>

namespace server {

namespace {

// Room for the request line and headers on top of the body limit.
constexpr qint64 kHeadAllowance = 64 * 1024;
// The part of each body that is not counted against the budget.
constexpr qint64 kFreeBodyBytes = 64 * 1024;

}  // namespace

ConnectionGuard::ConnectionGuard(QTcpSocket* socket, std::shared_ptr<const ConnectionRules> rules,
                                 std::shared_ptr<BodyBudget> budget)
    : QObject(socket), socket(socket), rules(std::move(rules)), budget(std::move(budget)) {
  // Connected before the HTTP layer sees the socket, so this runs first on every read.
  connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::OnReadyRead);
  timer.setSingleShot(true);
  timer.setTimerType(Qt::CoarseTimer);
  connect(&timer, &QTimer::timeout, this, &ConnectionGuard::OnTimeout);
  // A connection that never sends its first request is held to the head's time.
  StartTimer(this->rules->headerTimeout);
}

ConnectionGuard::~ConnectionGuard() { budget->Release(held); }

ConnectionGuard* ConnectionGuard::Of(QTcpSocket* socket) {
  return socket->findChild<ConnectionGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

void ConnectionGuard::Answered() {
  if (phase == Phase::Closing) return;
  budget->Release(held);
  held = 0;
  phase = Phase::Waiting;
  StartTimer(rules->idleTimeout);
}

void ConnectionGuard::Handling() {
  if (phase != Phase::Closing) timer.stop();
}

void ConnectionGuard::OnReadyRead() {
  if (discarding) {
    Discard();
    return;
  }
  switch (phase) {
    case Phase::Waiting:
      phase = Phase::Head;
      head.clear();
      StartTimer(rules->headerTimeout);
      ReadHead();
      break;
    case Phase::Head: ReadHead(); break;
    case Phase::Body: ReadBody(socket->bytesAvailable()); break;
    case Phase::Closing: break;
  }
}

void ConnectionGuard::ReadHead() {
  // The HTTP layer keeps what it has read of an unfinished request in its read transaction, so
  // only the bytes that just arrived can be peeked at; the head is gathered here as it comes.
  const qint64 available = socket->bytesAvailable();
  const qsizetype before = head.size();
  const qsizetype searchFrom = std::max<qsizetype>(0, before - 3);
  head += socket->peek(std::min(available, kHeadAllowance));
  const qsizetype end = head.indexOf("\r\n\r\n", searchFrom);
  if (end < 0) {
    if (head.size() >= kHeadAllowance) Reject(rules->tooLargeAnswer, 0);
    return;
  }
  const QByteArray lines = head.left(end);
  // The HTTP layer reads all that has arrived, so the body bytes of this read count in full.
  const qint64 headHere = end + 4 - before;
  const qint64 bodyHere = available - headHere;
  head.clear();
  phase = Phase::Body;
  bodyReceived = 0;
  const qint64 declared = DeclaredLength(lines);
  if (declared > rules->maxBodyBytes) {
    // No more than twice the limit is ever read, so a length near the largest number a header
    // can spell is cut to that before it is added to.
    Reject(rules->tooLargeAnswer, headHere + std::min(declared, 2 * rules->maxBodyBytes));
    return;
  }
  bodyExpected = Chunked(lines) ? -1 : std::max<qint64>(declared, 0);
  StartTimer(rules->bodyTimeout);
  if (bodyHere > 0) ReadBody(bodyHere);
}

void ConnectionGuard::ReadBody(qint64 bytes) {
  bodyReceived += bytes;
  // Bodies without a declared length (chunked) are caught by counting.
  if (bodyExpected < 0 && bodyReceived > rules->maxBodyBytes + kHeadAllowance) {
    Reject(rules->tooLargeAnswer, 0);
    return;
  }
  // What has arrived is what is held, so a body that trickles in holds little; the first bytes
  // of every body are free, so stalled uploads can never refuse sign-ins and other small forms.
  const qint64 arrived = bodyExpected < 0 ? bodyReceived : std::min(bodyReceived, bodyExpected);
  const qint64 more = std::max<qint64>(0, arrived - kFreeBodyBytes) - held;
  if (more > 0) {
    if (!budget->Reserve(more)) {
      // The bytes of this read are still in the socket, to be discarded with the rest.
      Reject(rules->busyAnswer, bodyExpected < 0 ? 0 : socket->bytesAvailable() + bodyExpected - arrived);
      return;
    }
    held += more;
  }
  StartTimer(rules->bodyTimeout);
}

void ConnectionGuard::OnTimeout() {
  switch (phase) {
    case Phase::Waiting:
      phase = Phase::Closing;
      StartTimer(rules->headerTimeout);
      socket->disconnectFromHost();
      break;
    case Phase::Head:
    case Phase::Body: Reject(rules->timeoutAnswer, 0); break;
    // The peer neither takes the last answer nor closes.
    case Phase::Closing: socket->abort(); break;
  }
}

void ConnectionGuard::StartTimer(std::chrono::milliseconds timeout) { timer.start(timeout); }

void ConnectionGuard::Reject(const QByteArray& answer, qint64 expectedBytes) {
  // What was held stays counted until the socket goes: the HTTP layer keeps its copy of the body
  // read so far until then.
  phase = Phase::Closing;
  discarding = true;
  // Reading the rest the client is sending before closing lets it receive the answer instead
  // of a reset; a client that keeps sending past twice the limit is cut off.
  toDiscard = std::min(expectedBytes, 2 * rules->maxBodyBytes);
  socket->write(answer);
  Discard();
}

void ConnectionGuard::Discard() {
  const qint64 n = socket->bytesAvailable();
  socket->skip(n);
  if (socket->isTransactionStarted()) socket->commitTransaction();
  toDiscard -= n;
  StartTimer(rules->bodyTimeout);
  if (toDiscard <= 0) socket->disconnectFromHost();
}

qint64 ConnectionGuard::DeclaredLength(const QByteArray& head) {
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

bool ConnectionGuard::Chunked(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare("transfer-encoding", Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).toLower().contains("chunked");
  }
  return false;
}

}  // namespace server

#include "tests/server/ServerFixture.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <memory>

namespace {

using namespace std::chrono_literals;

// A server of its own with short time-outs and a small budget for unfinished bodies, so the
// tests see connections closed without waiting long.
class ConnectionsTest : public ::testing::Test {
 protected:
  static constexpr qint64 kBudget = 4 * 1024 * 1024;

  static void SetUpTestSuite() {
    dataDir = std::make_unique<QTemporaryDir>();
    server::ServerConfig config = SmallConfig(dataDir->path());
    config.seedSource = server::SeedSource::None;
    config.seedMedia = server::MediaSeed::None;
    config.headerTimeout = 400ms;
    config.bodyTimeout = 400ms;
    config.idleTimeout = 400ms;
    config.maxPendingBodyBytes = kBudget;
    server = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    ASSERT_TRUE(server->Start(&error)) << error.toStdString();
  }
  static void TearDownTestSuite() {
    server.reset();
    dataDir.reset();
  }

  static std::unique_ptr<QTcpSocket> Connect() {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), server->Port());
    EXPECT_TRUE(socket->waitForConnected(10000));
    return socket;
  }
  // Reads until the server closes the connection; answers what it sent, or nullopt when it was
  // still open after `timeoutMs`. `meanwhile` runs between reads.
  static std::optional<QByteArray> ReadUntilClosed(QTcpSocket& socket, int timeoutMs = 20000,
                                                   const std::function<void()>& meanwhile = {}) {
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (socket.state() == QAbstractSocket::ConnectedState) {
      if (timer.elapsed() > timeoutMs) return std::nullopt;
      if (meanwhile) meanwhile();
      socket.waitForReadyRead(50);
      received += socket.readAll();
    }
    return received + socket.readAll();
  }
  static QByteArray Post(qint64 length) {
    return "POST /api/accounts/register/ HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(length) + "\r\n\r\n";
  }

  static inline std::unique_ptr<QTemporaryDir> dataDir;
  static inline std::unique_ptr<server::EmbeddedServer> server;
};

TEST_F(ConnectionsTest, StalledAndIdleConnectionsAreClosed) {
  struct Case {
    const char* what;
    QByteArray sent;
    QByteArray answerStart;  // empty: closed without an answer
  };
  const QList<Case> cases = {
      {"nothing sent", "", ""},
      {"head never finished", "GET /api/configs/version/ HTTP/1.1\r\nHost: x\r\n", "HTTP/1.1 408"},
      {"body stalled", Post(1000) + "{\"username\":", "HTTP/1.1 408"},
      {"idle after an answer", "GET /api/configs/version/ HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200"},
  };
  for (const Case& c : cases) {
    auto socket = Connect();
    socket->write(c.sent);
    const auto received = ReadUntilClosed(*socket);
    ASSERT_TRUE(received.has_value()) << c.what;
    EXPECT_TRUE(received->startsWith(c.answerStart)) << c.what << ": " << received->left(80).toStdString();
    if (c.answerStart.isEmpty()) {
      EXPECT_TRUE(received->isEmpty()) << c.what;
    }
  }
}

TEST_F(ConnectionsTest, AHeadTrickledByteByByteIsCutOffAtTheHeadTimeOut) {
  auto socket = Connect();
  const QByteArray head = "GET /api/configs/version/ HTTP/1.1\r\nHost: x\r\nX-Padding: " + QByteArray(4000, 'p');
  qsizetype sent = 0;
  // Each byte restarts no clock: the head as a whole has its time.
  const auto received = ReadUntilClosed(*socket, 20000, [&] {
    if (sent < head.size() && socket->state() == QAbstractSocket::ConnectedState) socket->write(head.mid(sent++, 1));
  });
  ASSERT_TRUE(received.has_value());
  EXPECT_TRUE(received->startsWith("HTTP/1.1 408")) << received->left(80).toStdString();
  EXPECT_LT(sent, head.size());
}

TEST_F(ConnectionsTest, UnfinishedBodiesShareABudgetAndAnswer503PastIt) {
  // Two uploads of three megabytes each, left unfinished and kept alive by a trickle so the body
  // time-out does not end them: together they pass the budget, so the one counted last (or both,
  // since a refused upload's bytes stay counted until it closes) is answered at once.
  std::unique_ptr<QTcpSocket> uploads[] = {Connect(), Connect()};
  for (auto& upload : uploads) upload->write(Post(4 * 1024 * 1024) + QByteArray(3 * 1024 * 1024, ' '));
  QByteArray received[2];
  ASSERT_TRUE(WaitFor([&] {
    for (int i = 0; i < 2; ++i) {
      if (uploads[i]->bytesToWrite() == 0) uploads[i]->write(" ");
      uploads[i]->waitForBytesWritten(5);
      received[i] += uploads[i]->readAll();
    }
    return received[0].contains("\r\n\r\n") || received[1].contains("\r\n\r\n");
  }));
  for (const QByteArray& answer : received) {
    if (answer.isEmpty()) continue;
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.left(80).toStdString();
    EXPECT_TRUE(answer.contains("Retry-After: ")) << answer.toStdString();
  }

  // Small forms never wait for the budget.
  EXPECT_EQ(SendRaw(server->Port(), Post(2) + "{}").status, 400);

  // Once both uploads go their shares are free again.
  for (auto& upload : uploads) upload->abort();
  const QByteArray body = "{\"username\": \"" + QByteArray(3 * 1024 * 1024, 'a') + "\"}";
  EXPECT_TRUE(WaitFor([&] { return SendRaw(server->Port(), Post(body.size()) + body).status == 400; }));
}

}  // namespace

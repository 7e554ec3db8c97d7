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
  // Holds three quarters of the budget with a body that is still arriving, kept alive by a
  // trickle so the body time-out does not end it.
  auto holder = Connect();
  holder->write(Post(3 * 1024 * 1024) + QByteArray(1024 * 1024, ' '));
  holder->waitForBytesWritten(10000);

  auto second = Connect();
  second->write(Post(2 * 1024 * 1024));
  const auto refused = ReadUntilClosed(*second, 20000, [&] { holder->write(" "); });
  ASSERT_TRUE(refused.has_value());
  EXPECT_TRUE(refused->startsWith("HTTP/1.1 503")) << refused->left(80).toStdString();
  EXPECT_TRUE(refused->contains("Retry-After: ")) << refused->toStdString();

  // Once the holder goes its share is free again.
  holder->abort();
  QByteArray body = "{\"username\": \"" + QByteArray(2 * 1024 * 1024, 'a') + "\"}";
  bool accepted = WaitFor([&] {
    const HttpAnswer answer = SendRaw(server->Port(), Post(body.size()) + body);
    return answer.status == 400;
  });
  EXPECT_TRUE(accepted);
}

}  // namespace

#include "tests/server/ServerFixture.h"

#include <QJsonDocument>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {

// One request on a connection of its own, answered while the event loop runs; the request asks
// the server to close, so the answer is complete when the connection ends.
class Exchange {
 public:
  Exchange(quint16 port, const QByteArray& request, std::vector<int>* finished, int index) {
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] { data += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [this, finished, index] {
      data += socket.readAll();
      done = true;
      finished->push_back(index);
    });
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket.write(request);
  }
  bool Done() const { return done; }
  int Status() const { return data.split(' ').value(1).toInt(); }
  QJsonObject Json() const { return QJsonDocument::fromJson(data.mid(data.indexOf("\r\n\r\n") + 4)).object(); }

 private:
  QTcpSocket socket;
  QByteArray data;
  bool done = false;
};

QByteArray Post(const QByteArray& path, const QByteArray& form) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         QByteArray::number(form.size()) + "\r\n\r\n" + form;
}

QByteArray SignIn(const QByteArray& name, const QByteArray& password) {
  return Post("/api/accounts/auth/", "username=" + name + "&password=" + password);
}

// Real hashing cost on two hashing threads, so a batch of sign-ins keeps the pool busy for
// several rounds of hashing.
class PasswordPoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dataDir = std::make_unique<QTemporaryDir>();
    server::ServerConfig config = SmallConfig(dataDir->path());
    config.seedMedia = server::MediaSeed::None;
    config.passwordCost = server::PasswordCost::Interactive;
    config.passwordThreads = 2;
    server = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    ASSERT_TRUE(server->Start(&error)) << error.toStdString();
  }
  static void TearDownTestSuite() {
    server.reset();
    dataDir.reset();
  }

  // Sends every request at once and waits for all answers.
  static std::vector<std::unique_ptr<Exchange>> SendAll(const QList<QByteArray>& requests, std::vector<int>& finished) {
    std::vector<std::unique_ptr<Exchange>> exchanges;
    for (const QByteArray& request : requests)
      exchanges.push_back(std::make_unique<Exchange>(server->Port(), request, &finished, int(exchanges.size())));
    return exchanges;
  }
  static bool AllDone(const std::vector<std::unique_ptr<Exchange>>& exchanges) {
    for (const auto& exchange : exchanges)
      if (!exchange->Done()) return false;
    return true;
  }

  static inline std::unique_ptr<QTemporaryDir> dataDir;
  static inline std::unique_ptr<server::EmbeddedServer> server;
};

TEST_F(PasswordPoolTest, AListIsAnsweredWhileSignInsAreHashed) {
  QList<QByteArray> registrations, signIns;
  for (int i = 0; i < 8; ++i) {
    const QByteArray name = "painter" + QByteArray::number(i);
    registrations << Post("/api/accounts/register/", "username=" + name + "&email=" + name + "%40example.org&password=a-long-password");
    signIns << SignIn(name, "a-long-password");
  }
  std::vector<int> finished;
  auto registered = SendAll(registrations, finished);
  ASSERT_TRUE(WaitFor([&] { return AllDone(registered); }, 120000));
  for (const auto& exchange : registered) ASSERT_EQ(exchange->Status(), 200);

  finished.clear();
  auto signedIn = SendAll(signIns, finished);
  // Once the first sign-in is answered, most of the others are still waiting for a hashing
  // thread; a list asked for now does not wait for them.
  ASSERT_TRUE(WaitFor([&] { return !finished.empty(); }, 120000));
  Exchange list(server->Port(), "GET /api/resources/images/?page_size=72&fresh=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
                &finished, -1);
  ASSERT_TRUE(WaitFor([&] { return list.Done() && AllDone(signedIn); }, 120000));
  EXPECT_EQ(list.Status(), 200);
  const auto listAt = std::find(finished.begin(), finished.end(), -1) - finished.begin();
  EXPECT_LT(listAt, 8) << "the list was answered after every sign-in";
  for (const auto& exchange : signedIn) {
    EXPECT_EQ(exchange->Status(), 200);
    EXPECT_FALSE(exchange->Json().value("token").toString().isEmpty());
  }
}

TEST_F(PasswordPoolTest, SignInsSentAtOnceStillMeetTheLimitPerName) {
  // All eight pass the check before the first password is found wrong; five are let through.
  std::vector<int> finished;
  auto attempts = SendAll(QList<QByteArray>(8, SignIn("guessed", "wrong-password")), finished);
  ASSERT_TRUE(WaitFor([&] { return AllDone(attempts); }, 120000));
  int refused = 0, limited = 0;
  for (const auto& exchange : attempts) {
    refused += exchange->Status() == 400;
    limited += exchange->Status() == 429;
  }
  EXPECT_EQ(refused, 5);
  EXPECT_EQ(limited, 3);
}

}  // namespace

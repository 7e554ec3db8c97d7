/*
 * Checks that slow password hashing neither holds up other requests nor opens gaps in the sign-in
 * limit and the one-time reset key. The tests share one server with two hashing threads and send
 * batches of requests at once. Exchanges record their number in a shared vector as they finish,
 * which gives the order of the answers. Each test waits for a whole batch before it uses the
 * results.
 */
#include "tests/server/ServerFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {

// The values go into the form body unescaped, so they must not contain characters such as & or %.
QByteArray SignIn(const QByteArray& name, const QByteArray& password) {
  return PostRequest("/api/accounts/auth/", "username=" + name + "&password=" + password);
}

// Real hashing cost on two hashing threads, so a batch of sign-ins keeps the pool busy for
// several rounds of hashing.
class PasswordPoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder is created before the server that keeps its data there, and is removed after it
    // in TearDownTestSuite.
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

  static std::vector<std::unique_ptr<Exchange>> SendAll(const QList<QByteArray>& requests, std::vector<int>& finished) {
    // The leading :: picks the free function; without it this method would find itself by name.
    return ::SendAll(server->Port(), requests, finished);
  }

  static inline std::unique_ptr<QTemporaryDir> dataDir;
  static inline std::unique_ptr<server::EmbeddedServer> server;
};

TEST_F(PasswordPoolTest, AListIsAnsweredWhileSignInsAreHashed) {
  QList<QByteArray> registrations, signIns;
  for (int i = 0; i < 8; ++i) {
    const QByteArray name = "painter" + QByteArray::number(i);
    // The form body is already encoded, so %40 stands for the @ of the address.
    registrations << PostRequest("/api/accounts/register/", "username=" + name + "&email=" + name + "%40example.org&password=a-long-password");
    signIns << SignIn(name, "a-long-password");
  }
  std::vector<int> finished;
  auto registered = SendAll(registrations, finished);
  ASSERT_TRUE(WaitFor([&] { return AllDone(registered); }, 120000));
  for (const auto& exchange : registered) ASSERT_EQ(exchange->Status(), 200);

  // The registrations left their numbers here; without clearing them, the wait for the first
  // sign-in would end at once.
  finished.clear();
  auto signedIn = SendAll(signIns, finished);
  // Once the first sign-in is answered, most of the others are still waiting for a hashing
  // thread; a list asked for now does not wait for them.
  ASSERT_TRUE(WaitFor([&] { return !finished.empty(); }, 120000));
  // The number -1 sets the list apart from the sign-ins in the finishing order.
  Exchange list(server->Port(), "GET /api/resources/images/?page_size=72&fresh=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
                &finished, -1);
  ASSERT_TRUE(WaitFor([&] { return list.Done() && AllDone(signedIn); }, 120000));
  EXPECT_EQ(list.Status(), 200);
  // Nine answers take positions 0 to 8. If the list comes third, listAt is 2; position 8 would
  // mean that it came after all eight sign-ins.
  const auto listAt = std::find(finished.begin(), finished.end(), -1) - finished.begin();
  EXPECT_LT(listAt, 8) << "the list was answered after every sign-in";
  for (const auto& exchange : signedIn) {
    EXPECT_EQ(exchange->Status(), 200);
    EXPECT_FALSE(exchange->Json().value("token").toString().isEmpty());
  }
}

TEST_F(PasswordPoolTest, SignInsSentAtOnceStillMeetTheLimitPerName) {
  // All eight pass the check before the first password is found wrong; five are let through,
  // though the eight connections are dealt to three serving threads.
  std::vector<int> finished;
  auto attempts = SendAll(QList<QByteArray>(8, SignIn("guessed", "wrong-password")), finished);
  ASSERT_TRUE(WaitFor([&] { return AllDone(attempts); }, 120000));
  // Each comparison adds 1 or 0. An answer with any other status is counted in neither sum, so 5
  // and 3 together account for all eight attempts.
  int refused = 0, limited = 0;
  for (const auto& exchange : attempts) {
    refused += exchange->Status() == 400;
    limited += exchange->Status() == 429;
  }
  EXPECT_EQ(refused, 5);
  EXPECT_EQ(limited, 3);
}

TEST_F(PasswordPoolTest, OfTwoConfirmationsOfOneResetKeyOnlyOneChangesThePassword) {
  std::vector<int> finished;
  auto registered = SendAll({PostRequest("/api/accounts/register/", "username=grace&email=grace%40example.org&password=the-old-password")}, finished);
  ASSERT_TRUE(WaitFor([&] { return AllDone(registered); }, 120000));
  ASSERT_EQ(registered[0]->Status(), 200);
  auto reset = SendAll({PostRequest("/api/accounts/restore/password/", "email=grace%40example.org")}, finished);
  const QDir outbox(dataDir->path() + "/outbox");
  QString key;
  ASSERT_TRUE(WaitFor([&] {
    // The outbox is read afresh on each poll, since the message is written some time after the
    // request is sent. Without a match captured(1) is empty and the wait goes on.
    for (const QString& name : outbox.entryList(QDir::Files)) {
      QFile file(outbox.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      key = QRegularExpression("Key: ([0-9a-f]{64})").match(QString::fromUtf8(file.readAll())).captured(1);
      if (!key.isEmpty()) return true;
    }
    return false;
  }, 60000));

  // Both pass the key's check and are hashed side by side; the key is used up by the first stored.
  const QList<QByteArray> passwords = {"first-new-password", "second-new-password"};
  QList<QByteArray> confirmations;
  for (const QByteArray& password : passwords)
    confirmations << PostRequest("/api/accounts/restore/password/confirm/", "token=" + key.toLatin1() + "&password=" + password);
  auto confirmed = SendAll(confirmations, finished);
  ASSERT_TRUE(WaitFor([&] { return AllDone(confirmed); }, 120000));
  // Either confirmation may win, so the sum is compared: 200 + 400 and 400 + 200 both give 600.
  ASSERT_EQ(confirmed[0]->Status() + confirmed[1]->Status(), 200 + 400);
  // The password whose confirmation got 200 must be the one that now signs in, while the other is
  // refused. This shows that the refused confirmation did not store its password after all.
  const QByteArray winner = passwords[confirmed[0]->Status() == 200 ? 0 : 1];
  const QByteArray loser = passwords[confirmed[0]->Status() == 200 ? 1 : 0];
  auto signIns = SendAll({SignIn("grace", winner), SignIn("grace", loser)}, finished);
  ASSERT_TRUE(WaitFor([&] { return AllDone(signIns); }, 120000));
  EXPECT_EQ(signIns[0]->Status(), 200);
  EXPECT_EQ(signIns[1]->Status(), 400);
}

}  // namespace

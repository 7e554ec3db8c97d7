#include "tests/server/ServerFixture.h"

#include <QJsonDocument>

#include <atomic>

namespace {

// A server of its own whose clock the tests move, so no test waits for a limit to pass.
class SignInLimitsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dataDir = std::make_unique<QTemporaryDir>();
    server::ServerConfig config = SmallConfig(dataDir->path());
    config.seedSource = server::SeedSource::None;
    config.seedMedia = server::MediaSeed::None;
    config.clockMs = [] { return nowMs.load(); };
    server = std::make_unique<server::EmbeddedServer>(config);
    QString error;
    ASSERT_TRUE(server->Start(&error)) << error.toStdString();
    const QJsonObject account{{"username", "ada"}, {"password", "right-password"}, {"email", "ada@example.org"}};
    ASSERT_EQ(Send("POST", server->BaseUrl() + "/api/accounts/register/", QJsonDocument(account).toJson(),
                   {{"Content-Type", "application/json"}})
                  .status,
              200);
  }
  static void TearDownTestSuite() {
    server.reset();
    dataDir.reset();
  }
  // Every test starts long after the failures of the one before.
  void SetUp() override { Advance(3600); }

  static void Advance(qint64 seconds) { nowMs += seconds * 1000; }
  static HttpAnswer SignIn(const QByteArray& name, const QByteArray& password, const QByteArray& realIp = {},
                           const QString& base = server->BaseUrl()) {
    HeaderList headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    if (!realIp.isEmpty()) headers.append({"X-Real-IP", realIp});
    return Send("POST", base + "/api/accounts/auth/", "username=" + name + "&password=" + password, headers);
  }
  static void ExpectRefusedFor(const HttpAnswer& answer, int seconds) {
    EXPECT_EQ(answer.status, 429);
    EXPECT_EQ(answer.Header("Retry-After"), QByteArray::number(seconds));
    EXPECT_TRUE(answer.Json().value("error").toString().contains("Too many failed sign-ins")) << answer.body.toStdString();
  }

  static inline std::atomic<qint64> nowMs{1'000'000};
  static inline std::unique_ptr<QTemporaryDir> dataDir;
  static inline std::unique_ptr<server::EmbeddedServer> server;
};

TEST_F(SignInLimitsTest, FiveFailuresLockTheNameWithALockThatDoubles) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SignIn("ada", "wrong-password").status, 400) << i;
  // Locked even with the right password, in any spelling of the name; other names are not.
  ExpectRefusedFor(SignIn("ada", "right-password"), 60);
  ExpectRefusedFor(SignIn("ADA", "right-password"), 60);
  EXPECT_EQ(SignIn("nobody", "wrong-password").status, 400);
  Advance(30);
  ExpectRefusedFor(SignIn("ada", "right-password"), 30);

  Advance(30);
  EXPECT_EQ(SignIn("ada", "wrong-password").status, 400);
  ExpectRefusedFor(SignIn("ada", "right-password"), 120);
  Advance(120);
  EXPECT_EQ(SignIn("ada", "wrong-password").status, 400);
  ExpectRefusedFor(SignIn("ada", "right-password"), 240);

  // Failures a quarter of an hour old no longer count, and a success forgets the rest.
  Advance(15 * 60);
  EXPECT_EQ(SignIn("ada", "right-password").status, 200);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SignIn("ada", "wrong-password").status, 400) << i;
  EXPECT_EQ(SignIn("ada", "right-password").status, 200);
}

TEST_F(SignInLimitsTest, TwentyFailuresAMinuteLockTheAddress) {
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(SignIn("guess" + QByteArray::number(i), "wrong-password").status, 400) << i;
    Advance(1);
  }
  // The first failure ages out of the minute 40 seconds from now.
  ExpectRefusedFor(SignIn("someone-else", "wrong-password"), 40);
  ExpectRefusedFor(SignIn("ada", "right-password"), 40);
  Advance(40);
  EXPECT_EQ(SignIn("ada", "right-password").status, 200);
}

TEST_F(SignInLimitsTest, BehindATrustedProxyTheClientAddressItNamesIsCounted) {
  // Behind nginx every connection comes from the proxy: the address limit must count each client
  // apart, yet a client talking to the service directly must not pick its address by a header.
  QTemporaryDir proxiedDir;
  server::ServerConfig config = SmallConfig(proxiedDir.path());
  config.seedSource = server::SeedSource::None;
  config.seedMedia = server::MediaSeed::None;
  config.clockMs = [] { return nowMs.load(); };
  config.trustedProxies = {QHostAddress(QHostAddress::LocalHost)};
  server::EmbeddedServer proxied(config);
  ASSERT_TRUE(proxied.Start());
  struct Case {
    QString base;
    int otherClientStatus;  // a client behind another address, after 20 failures of the first
  };
  for (const Case& c : {Case{proxied.BaseUrl(), 400}, Case{server->BaseUrl(), 429}}) {
    Advance(3600);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(SignIn("guess" + QByteArray::number(i), "wrong-password", "203.0.113.7", c.base).status, 400) << i;
    EXPECT_EQ(SignIn("someone-else", "wrong-password", "203.0.113.7", c.base).status, 429) << c.base.toStdString();
    EXPECT_EQ(SignIn("someone-else", "wrong-password", "203.0.113.8", c.base).status, c.otherClientStatus)
        << c.base.toStdString();
  }
}

}  // namespace

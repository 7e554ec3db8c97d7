#include "tests/server/ServerFixture.h"

#include <QJsonArray>
#include <QSet>

namespace {

// Consecutive connections are dealt to the server's three serving threads in turn, so each
// round of three requests below asks every thread once.
class ThreadsTest : public ServerTest {
 protected:
  static constexpr int kThreads = 3;

  // Sends `request` on `count` connections one after another and answers each answer's JSON.
  static QList<QJsonObject> OnEachThread(const QByteArray& request, int count = kThreads) {
    QList<QJsonObject> answers;
    for (int i = 0; i < count; ++i) {
      std::vector<int> finished;
      Exchange exchange(Port(), request, &finished, i);
      EXPECT_TRUE(WaitFor([&] { return exchange.Done(); }));
      EXPECT_EQ(exchange.Status(), 200) << request.toStdString();
      answers << exchange.Json();
    }
    return answers;
  }
  static qint64 FirstId(const QJsonObject& list) {
    return list.value("results").toArray().first().toObject().value("id").toInteger();
  }
};

TEST_F(ThreadsTest, AViewCountedOnOneThreadReordersTheCachedPopularRowOnEveryOther) {
  const QJsonArray all = Get("/api/resources/images/?page_size=100").Json().value("results").toArray();
  ASSERT_GE(all.size(), 3);
  const QByteArray popular = GetRequest("/api/resources/images/popular/?page_size=5");
  // Each round: every thread caches the row, one thread counts views, and the next request on
  // every thread shows the new order.
  const QList<QPair<qint64, int>> rounds = {{all.last().toObject().value("id").toInteger(), 1},
                                            {all.at(all.size() - 2).toObject().value("id").toInteger(), 2}};
  for (const auto& [picture, views] : rounds) {
    OnEachThread(popular);
    OnEachThread(GetRequest("/api/resources/image/view/" + QByteArray::number(picture) + "/"), views);
    for (const QJsonObject& list : OnEachThread(popular)) EXPECT_EQ(FirstId(list), picture);
  }
}

TEST_F(ThreadsTest, RegistrationsSentAtOnceToEveryThreadAreAllStored) {
  // Each registration writes the user and each sign-in a token, on whichever thread has the
  // connection: the writes queue for the one writer SQLite allows and none is refused as busy.
  // Fewer sign-ins than the 20 an address may have under way, all from this one.
  constexpr int kUsers = 16;
  QList<QByteArray> registrations, signIns;
  for (int i = 0; i < kUsers; ++i) {
    const QByteArray name = "crowd" + QByteArray::number(i);
    registrations << PostRequest("/api/accounts/register/", "username=" + name + "&email=" + name + "%40example.org&password=colour-in-1");
    signIns << PostRequest("/api/accounts/auth/", "username=" + name + "&password=colour-in-1");
  }
  for (const QList<QByteArray>& batch : {registrations, signIns}) {
    std::vector<int> finished;
    const auto exchanges = SendAll(Port(), batch, finished);
    ASSERT_TRUE(WaitFor([&] { return AllDone(exchanges); }, 120000));
    QSet<QString> tokens;
    for (const auto& exchange : exchanges) {
      EXPECT_EQ(exchange->Status(), 200);
      tokens << exchange->Json().value("token").toString();
    }
    if (batch == signIns) {
      EXPECT_EQ(tokens.size(), kUsers);
    }
  }
}

TEST(ThreadsStopTest, StoppingWhileSignInsAreHashedClosesEveryConnection) {
  QTemporaryDir dir;
  server::ServerConfig config = SmallConfig(dir.path());
  config.seedMedia = server::MediaSeed::None;
  config.passwordCost = server::PasswordCost::Interactive;
  config.passwordThreads = 1;
  auto running = std::make_unique<server::EmbeddedServer>(config);
  ASSERT_TRUE(running->Start());
  // Queued behind one hashing thread, most are still waiting when the server stops.
  std::vector<int> finished;
  const auto attempts = SendAll(running->Port(), QList<QByteArray>(12, PostRequest("/api/accounts/auth/", "username=nobody&password=wrong")), finished);
  ASSERT_TRUE(WaitFor([&] { return !finished.empty(); }, 120000));
  running.reset();
  EXPECT_TRUE(WaitFor([&] { return AllDone(attempts); }));
}

}  // namespace

#include "tests/server/CommunityHelpers.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

namespace {

// A second instance of the service: the plumvale-server program on the suite's database and data
// folder (so on the same media folder), on a free port.
class SecondInstance {
 public:
  SecondInstance(const QString& dataDir, const QString& database) {
    process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../plumvale-server"));
    process.setArguments({QStringLiteral("--data-dir"), dataDir, QStringLiteral("--database"), database,
                          QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--seed"), QStringLiteral("none"),
                          QStringLiteral("--threads"), QString::number(kThreads)});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    QString printed;
    WaitFor([&] {
      printed += QString::fromLocal8Bit(process.readAllStandardOutput());
      if (const auto match = listening.match(printed); match.hasMatch()) base = match.captured(1);
      return !base.isEmpty() || process.state() == QProcess::NotRunning;
    }, 120000);
  }
  ~SecondInstance() {
    process.terminate();
    process.waitForFinished(30000);
  }
  QString Url(const QString& path) const { return base + path; }
  quint16 Port() const { return quint16(QUrl(base).port()); }

  static constexpr int kThreads = 2;
  QString base;  // empty when it did not start

 private:
  QProcess process;
};

class InstancesTest : public ServerTest {
 protected:
  static int LikesOn(const QString& listUrl, qint64 id) {
    for (const auto& image : AllPages(listUrl))
      if (image.toObject().value("id").toInteger() == id) return image.toObject().value("like").toInt();
    return -1;
  }
  // The first picture of the popular row as each of the other instance's threads answers it.
  static QList<qint64> FirstPopularOnEveryThread(const SecondInstance& other) {
    QList<qint64> first;
    for (int i = 0; i < SecondInstance::kThreads; ++i) {
      std::vector<int> finished;
      Exchange exchange(other.Port(), GetRequest("/api/resources/images/popular/?page_size=3"), &finished, i);
      if (!WaitFor([&] { return exchange.Done(); })) return {};
      first << exchange.Json().value("results").toArray().first().toObject().value("id").toInteger();
    }
    return first;
  }
};

TEST_F(InstancesTest, TwoInstancesOnOneDatabaseServeAsOne) {
  if (!OnPostgres()) GTEST_SKIP() << "instances share a database on PostgreSQL";
  const SecondInstance other(DataDir(), DatabaseOf(DataDir()));
  ASSERT_FALSE(other.base.isEmpty()) << "the second instance did not start";

  // Accounts, tokens and uploads made through one instance work on the other.
  const Account fan = CreateAccount("traveller");
  EXPECT_EQ(Send("GET", other.Url("/api/accounts/following/"), {}, fan.Auth()).status, 200);
  const QByteArray png = ImageBytes(20, 20);
  const QString scratch = QString::number(Get("/api/resources/images/?page_size=1").Json().value("results").toArray()
                                              .first().toObject().value("id").toInteger());
  const QJsonObject published = Send("POST", Url("/api/galleries/image/save/"),
                                     MultipartBody({{"scratch_id", scratch.toUtf8()}}, &png), MultipartHeaders(fan.Auth())).Json();
  const QString preview = published.value("preview_sd").toString();
  ASSERT_TRUE(preview.startsWith(server->BaseUrl())) << preview.toStdString();
  EXPECT_EQ(Send("GET", other.base + preview.mid(server->BaseUrl().size())).status, 200);

  // A like through one instance is in the other's list within a second.
  const qint64 image = published.value("id").toInteger();
  const QString list = other.Url("/api/galleries/images/small/?page_size=100");
  ASSERT_EQ(LikesOn(list, image), 0);
  ASSERT_EQ(Get(QStringLiteral("/api/galleries/image/like/%1/").arg(image), fan.Auth()).status, 200);
  EXPECT_TRUE(WaitFor([&] { return LikesOn(list, image) == 1; }, 1000));

  // The popular row, cached by every thread of the other instance, follows views counted through
  // this one within a second: the instances tell each other what changed.
  const QJsonArray pictures = Get("/api/resources/images/?page_size=100").Json().value("results").toArray();
  const qint64 favourite = pictures.last().toObject().value("id").toInteger();
  ASSERT_FALSE(FirstPopularOnEveryThread(other).contains(favourite));
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Get(QStringLiteral("/api/resources/image/view/%1/").arg(favourite)).status, 200);
  EXPECT_TRUE(WaitFor([&] { return FirstPopularOnEveryThread(other) == QList<qint64>(SecondInstance::kThreads, favourite); }, 1000));
}

}  // namespace

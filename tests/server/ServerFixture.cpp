/*
 * Gives the server tests their HTTP clients, their database and a running server. Send goes
 * through Qt's network stack, SendRaw blocks on a bare socket, and Exchange objects collect
 * answers while WaitFor turns the event loop. A global test environment starts a PostgreSQL
 * cluster when asked; whether that cluster exists then decides in DatabaseOf, OpenDatabase and
 * SmallConfig between PostgreSQL and SQLite. ServerTest builds on these: it starts one server per
 * suite on a fresh data folder, and its helpers work only between SetUpTestSuite and
 * TearDownTestSuite.
 */
#include "tests/server/ServerFixture.h"

#include "tests/server/PostgresCluster.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDir>
#include <QHash>
#include <QThread>
#include <QTimer>
#include <QUrl>

std::unique_ptr<QTemporaryDir> ServerTest::dataDir;
std::unique_ptr<server::EmbeddedServer> ServerTest::server;

// Names match in any case, as HTTP requires; the first of several equal headers wins, and a
// missing one gives an empty value.
QByteArray HttpAnswer::Header(const QByteArray& name) const {
  for (const auto& header : headers)
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
  return {};
}

// A body that is not a JSON object gives an empty object, so a test sees missing values rather
// than a parse error.
QJsonObject HttpAnswer::Json() const { return QJsonDocument::fromJson(body).object(); }

HttpAnswer Send(const QByteArray& method, const QString& url, const QByteArray& body, const HeaderList& headers) {
  // Owned by the application, so its network thread ends with it.
  static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
  QNetworkRequest request{QUrl(url)};
  // Makes Qt fetch from the server instead of a cache, so that a test sees the current state, such
  // as a 404 for a file that has just been replaced.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  QNetworkReply* reply = manager->sendCustomRequest(request, method, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Ends the wait after a minute if no answer comes. The loop is the timer's context object, so a
  // timer still pending when this function returns is dropped with it.
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  loop.exec();
  HttpAnswer answer;
  if (reply->isFinished()) {
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.headers = reply->rawHeaderPairs();
    answer.body = reply->readAll();
  } else {
    reply->abort();
  }
  // The reply is released by the event loop later, since Qt advises against deleting it directly
  // around its finished signal.
  reply->deleteLater();
  return answer;
}

HttpAnswer SendRaw(quint16 port, const QByteArray& request, int timeoutMs) {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), port);
  HttpAnswer answer;
  if (!socket.waitForConnected(timeoutMs)) return answer;
  socket.write(request);
  QByteArray data;
  QElapsedTimer timer;
  timer.start();
  // Waits in slices of 50 ms, so the overall limit is checked often while writing and reading take
  // turns.
  while (timer.elapsed() < timeoutMs) {
    if (socket.bytesToWrite() > 0) socket.waitForBytesWritten(50);
    if (socket.waitForReadyRead(50)) data += socket.readAll();
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end >= 0) {
      const QList<QByteArray> lines = data.left(end).split('\n');
      // Without a Content-Length header the answer counts as complete right after its blank line.
      qint64 length = 0;
      for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) answer.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        if (line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
          length = line.mid(colon + 1).trimmed().toLongLong();
      }
      // The four bytes are the blank line's CR LF CR LF. With the headers ending at 100 and a
      // length of 20, the answer is complete at 124 bytes; anything beyond is left out of the
      // body.
      if (data.size() >= end + 4 + length) {
        answer.status = lines.first().split(' ').value(1).toInt();
        answer.body = data.mid(end + 4, length);
        return answer;
      }
      // The body is still incomplete and the next round parses the headers again from the start,
      // so they would pile up as duplicates if kept.
      answer.headers.clear();
    }
    // The peer has closed and nothing is left to read, so waiting longer cannot complete the
    // answer; the status stays 0.
    if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) break;
  }
  return answer;
}

// The request is written before the connection stands; the socket buffers it and sends it once
// connected. `finished` is kept as a pointer and must outlive the exchange. The order of its
// entries is the order in which the connections ended.
Exchange::Exchange(quint16 port, const QByteArray& request, std::vector<int>* finished, int index) {
  QObject::connect(&socket, &QTcpSocket::readyRead, [this] { data += socket.readAll(); });
  QObject::connect(&socket, &QTcpSocket::disconnected, [this, finished, index] {
    // Picks up bytes that arrived with the close, before Done reports the answer as complete.
    data += socket.readAll();
    done = true;
    finished->push_back(index);
  });
  socket.connectToHost(QStringLiteral("127.0.0.1"), port);
  socket.write(request);
}

QJsonObject Exchange::Json() const { return QJsonDocument::fromJson(data.mid(data.indexOf("\r\n\r\n") + 4)).object(); }

std::vector<std::unique_ptr<Exchange>> SendAll(quint16 port, const QList<QByteArray>& requests, std::vector<int>& finished) {
  std::vector<std::unique_ptr<Exchange>> exchanges;
  // Each index is the request's position in the list, taken from the vector's size before the
  // push. The exchanges are held by pointer because their handlers capture `this`, which must stay
  // put while the vector grows.
  for (const QByteArray& request : requests)
    exchanges.push_back(std::make_unique<Exchange>(port, request, &finished, int(exchanges.size())));
  return exchanges;
}

bool AllDone(const std::vector<std::unique_ptr<Exchange>>& exchanges) {
  for (const auto& exchange : exchanges)
    if (!exchange->Done()) return false;
  return true;
}

QByteArray PostRequest(const QByteArray& path, const QByteArray& form) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         QByteArray::number(form.size()) + "\r\n\r\n" + form;
}

QByteArray GetRequest(const QByteArray& path) {
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds succeeds at once, and one
  // that comes true during the last round still counts.
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}

namespace {

// Null means the suites run on SQLite; the functions below take their choice from this pointer.
std::unique_ptr<PostgresCluster> cluster;

class DatabaseEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariable("PLUMVALE_TEST_DATABASE") != QLatin1String("postgresql")) return;
    QString reason;
    cluster = PostgresCluster::Start(&reason);
    // A machine without PostgreSQL skips, recognised by the start of the text that
    // PostgresCluster::Start writes; other failures to start are errors. The two texts must change
    // together.
    if (!cluster && reason.startsWith(QLatin1String("PostgreSQL is not installed"))) GTEST_SKIP() << reason.toStdString();
    ASSERT_NE(cluster, nullptr) << reason.toStdString();
  }
  // Stops the cluster while the test program is still running normally, rather than leaving it to
  // the destruction of globals after main.
  void TearDown() override { cluster.reset(); }
};

// Initialising this global registers the environment before main runs the tests; GoogleTest takes
// ownership of the object.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DatabaseEnvironment);

}  // namespace

bool OnPostgres() { return cluster != nullptr; }

QString DatabaseOf(const QString& dataDir) {
  if (!cluster) return QDir(dataDir).filePath(QStringLiteral("plumvale.sqlite3"));
  // NewDatabase creates another database on each call, so the first URL for a folder is
  // remembered. A server restarted on the same folder, or a test's own connection to it, thus
  // finds the same tables.
  static QHash<QString, QString> databases;
  // Relative and absolute spellings of one folder must lead to the same entry.
  const QString key = QDir(dataDir).absolutePath();
  auto it = databases.find(key);
  if (it == databases.end()) it = databases.insert(key, cluster->NewDatabase());
  return *it;
}

QSqlDatabase OpenDatabase(const QString& dataDir, const QString& name) {
  const QString location = DatabaseOf(dataDir);
  if (!cluster) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(location);
    // A failure to open is not reported here; callers check isOpen on the handle they get.
    db.open();
    return db;
  }
  const QUrl url(location);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
  db.setHostName(url.host());
  db.setPort(url.port());
  db.setUserName(url.userName());
  // The URL's path starts with a slash that is not part of the name: "/plumvale_test_3" becomes
  // "plumvale_test_3".
  db.setDatabaseName(url.path().mid(1));
  db.open();
  return db;
}

server::ServerConfig SmallConfig(const QString& dataDir) {
  server::ServerConfig config;
  config.dataDir = dataDir;
  if (cluster) config.database = DatabaseOf(dataDir);
  config.seedPicturesPerCategory = 3;
  config.seedImageSize = 64;
  config.seedMedia = server::MediaSeed::Quick;
  config.passwordCost = server::PasswordCost::Minimal;
  // Several serving threads, so consecutive connections land on different ones.
  config.threads = 3;
  return config;
}

void ServerTest::SetUpTestSuite() {
  dataDir = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(dataDir->isValid());
  server = std::make_unique<server::EmbeddedServer>(SmallConfig(dataDir->path()));
  QString error;
  ASSERT_TRUE(server->Start(&error)) << error.toStdString();
}

void ServerTest::TearDownTestSuite() {
  // The server goes first, because it keeps its files in the folder that the next line deletes.
  server.reset();
  dataDir.reset();
}

HttpAnswer ServerTest::PostJson(const QString& path, const QJsonObject& body, const HeaderList& headers) {
  HeaderList all = headers;
  all.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
  return Send("POST", Url(path), QJsonDocument(body).toJson(QJsonDocument::Compact), all);
}

HttpAnswer ServerTest::PostForm(const QString& path, const QByteArray& form, const HeaderList& headers) {
  HeaderList all = headers;
  all.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
  return Send("POST", Url(path), form, all);
}

// The checks in here do not stop the test: if signing in fails, the account comes back with an
// empty token and id 0.
ServerTest::Account ServerTest::CreateAccount(const QString& username) {
  Account account{username, QStringLiteral("colour-me-%1").arg(username), username + QStringLiteral("@example.org"), {}, 0};
  const HttpAnswer registered = PostJson(QStringLiteral("/api/accounts/register/"),
                                         {{"username", account.username}, {"password", account.password}, {"email", account.email}});
  EXPECT_EQ(registered.status, 200) << registered.body.toStdString();
  const HttpAnswer signedIn = PostForm(QStringLiteral("/api/accounts/auth/"),
                                       "username=" + QUrl::toPercentEncoding(account.username) +
                                           "&password=" + QUrl::toPercentEncoding(account.password));
  EXPECT_EQ(signedIn.status, 200) << signedIn.body.toStdString();
  account.token = signedIn.Json().value("token").toString();
  // The id arrives as a JSON string, so it is parsed from text instead of being read as a number.
  account.id = signedIn.Json().value("user_id").toString().toLongLong();
  return account;
}

bool ServerTest::Sql(const QString& statement) {
  bool ok = false;
  {
    // The handle and the query must be gone before removeDatabase below, hence the inner block.
    // The fixed connection name can then be used again by the next call.
    QSqlDatabase db = OpenDatabase(DataDir(), "fixture-sql");
    ok = db.isOpen() && QSqlQuery(db).exec(statement);
  }
  QSqlDatabase::removeDatabase("fixture-sql");
  return ok;
}

#pragma once

#include "server/EmbeddedServer.h"
#include "server/ServerConfig.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QSqlDatabase>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// One HTTP answer as a test sees it.
struct HttpAnswer {
  int status = 0;  // 0: no answer at all
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  QByteArray Header(const QByteArray& name) const;
  QJsonObject Json() const;
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Requests through QNetworkAccessManager, waiting in a local event loop.
HttpAnswer Send(const QByteArray& method, const QString& url, const QByteArray& body = {},
                const HeaderList& headers = {});
// Writes `request` to 127.0.0.1:port as it is and reads one answer, for requests a normal
// client would not send (raw dot segments, lying lengths, broken syntax).
HttpAnswer SendRaw(quint16 port, const QByteArray& request, int timeoutMs = 10000);

// One request on a connection of its own, answered while the event loop runs; the request asks
// the server to close, so the answer is complete when the connection ends. Each new connection
// goes to the next serving thread.
class Exchange {
 public:
  // When the connection ends, `index` is appended to `finished`.
  Exchange(quint16 port, const QByteArray& request, std::vector<int>* finished, int index);
  bool Done() const { return done; }
  int Status() const { return data.split(' ').value(1).toInt(); }
  QJsonObject Json() const;

 private:
  QTcpSocket socket;
  QByteArray data;
  bool done = false;
};

// Sends every request at once, each on its own connection; wait with AllDone.
std::vector<std::unique_ptr<Exchange>> SendAll(quint16 port, const QList<QByteArray>& requests, std::vector<int>& finished);
bool AllDone(const std::vector<std::unique_ptr<Exchange>>& exchanges);
// A form POST that asks the server to close the connection after answering.
QByteArray PostRequest(const QByteArray& path, const QByteArray& form);
// A GET that asks the server to close the connection after answering.
QByteArray GetRequest(const QByteArray& path);

// Runs the event loop until `condition` holds or `timeoutMs` passed; answers the condition.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 20000);

// The database the suites run on: a SQLite file in each data folder, or, with
// PLUMVALE_TEST_DATABASE=postgresql, a database of its own per data folder on a throw-away
// PostgreSQL cluster started for the test program (the tests are skipped when PostgreSQL is not
// installed).
bool OnPostgres();
// Where the server started on `dataDir` keeps its tables: a SQLite path or a postgresql:// URL.
QString DatabaseOf(const QString& dataDir);
// A connection of the test's own to that database, as an older version of the service or an
// operator would use; remove it with QSqlDatabase::removeDatabase(name).
QSqlDatabase OpenDatabase(const QString& dataDir, const QString& name);

// A tiny catalogue and fast password hashing, so the suites start quickly under sanitizers.
server::ServerConfig SmallConfig(const QString& dataDir);

// Starts one embedded server for a whole suite.
class ServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static QString Url(const QString& path) { return server->BaseUrl() + path; }
  static quint16 Port() { return server->Port(); }
  static QString DataDir() { return dataDir->path(); }

  static HttpAnswer Get(const QString& path, const HeaderList& headers = {}) { return Send("GET", Url(path), {}, headers); }
  static HttpAnswer PostJson(const QString& path, const QJsonObject& body, const HeaderList& headers = {});
  static HttpAnswer PostForm(const QString& path, const QByteArray& form, const HeaderList& headers = {});

  // Registers and signs in a new user; answers the token and the user id.
  struct Account {
    QString username;
    QString password;
    QString email;
    QString token;
    qint64 id = 0;
    HeaderList Auth() const { return {{"Authorization", "Token " + token.toLatin1()}}; }
  };
  static Account CreateAccount(const QString& username);
  // Runs one statement on the suite's database through a connection of the test's own, as an
  // older version of the service or an operator would.
  static bool Sql(const QString& statement);

  static std::unique_ptr<QTemporaryDir> dataDir;
  static std::unique_ptr<server::EmbeddedServer> server;
};

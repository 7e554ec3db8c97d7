#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace engine::nettest {

// A small HTTP/1.1 server on 127.0.0.1 for tests of network faults: each path answers with a
// scripted status and body, after a delay, in timed pieces, stalling, or by dropping the
// connection. Every request that arrives is recorded. It runs on the thread that made it, so the
// test must spin the event loop while it waits for answers.
class ScriptedHttpServer : public QObject {
  Q_OBJECT

 public:
  struct Reply {
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;  // Content-Length is added unless given
    QByteArray body;
    int delayMs = 0;          // before anything is sent
    int chunks = 1;           // the body goes in this many pieces ...
    int chunkIntervalMs = 0;  // ... this far apart
    qint64 stallAfter = -1;   // send this many body bytes, then nothing more, connection kept open
    qint64 dropAfter = -1;    // send this many body bytes, then close the connection
    bool dropAtOnce = false;  // close the connection without a word
    bool noLength = false;    // no Content-Length: the body ends when the connection closes
    bool endless = false;     // the body is sent again and again until the client hangs up
    QByteArray raw = {};      // when set, sent as it is instead of an HTTP answer
  };

  struct Request {
    QByteArray method;
    QByteArray target;  // path and query as sent
    QByteArray path;    // without the query
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray Header(const QByteArray& name) const;  // case-insensitive; empty when absent
  };

  struct Part {
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    QByteArray data;
  };

  explicit ScriptedHttpServer(QObject* parent = nullptr);
  ~ScriptedHttpServer() override;

  quint16 Port() const { return server.serverPort(); }
  QUrl Url(const QString& pathAndQuery = QStringLiteral("/")) const;

  // Every request for `path` (any method) gets `reply`; unscripted paths get 404.
  void Script(const QByteArray& path, const Reply& reply);
  // The next requests for `path` get these replies in turn; the last one then stays.
  void ScriptSequence(const QByteArray& path, const QList<Reply>& replies);

  const QList<Request>& Requests() const { return requests; }
  int Hits(const QByteArray& path) const;

  // The parts of a multipart/form-data body, in order; empty when the body is not one.
  static QList<Part> ParseMultipart(const Request& request);

 signals:
  void RequestArrived();

 private:
  struct Connection {
    QByteArray buffer;
  };
  void OnNewConnection();
  void OnReadable(QTcpSocket* socket);
  void Answer(QTcpSocket* socket, const Reply& reply);
  void SendBody(QPointer<QTcpSocket> socket, Reply reply, qint64 offset, int piece);
  void SendEndlessly(QTcpSocket* socket, const QByteArray& piece);

  QTcpServer server;
  QHash<QByteArray, QList<Reply>> script;
  QList<Request> requests;
  QHash<QTcpSocket*, Connection> connections;
};

}  // namespace engine::nettest

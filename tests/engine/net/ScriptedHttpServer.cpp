/*
 * Plays scripted HTTP answers to a client under test, driven by the Qt event loop. Bytes collect
 * per connection until a request is complete; it is then recorded, a reply is taken from the queue
 * of its path, and a timer starts the answer after the reply's delay. The answer goes out as raw
 * bytes, an endless stream or a body in timed pieces. Sockets can vanish between these steps, so
 * delayed steps hold guarded pointers and do nothing once the socket is gone.
 */
#include "tests/engine/net/ScriptedHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace engine::nettest {

QByteArray ScriptedHttpServer::Request::Header(const QByteArray& name) const {
  for (const auto& header : headers)
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
  return {};
}

ScriptedHttpServer::ScriptedHttpServer(QObject* parent) : QObject(parent) {
  connect(&server, &QTcpServer::newConnection, this, &ScriptedHttpServer::OnNewConnection);
  // Port 0 lets the system pick a free port, so servers running at the same time do not collide.
  if (!server.listen(QHostAddress::LocalHost, 0))
    qFatal("ScriptedHttpServer cannot listen: %s", qPrintable(server.errorString()));
}

ScriptedHttpServer::~ScriptedHttpServer() {
  // The handlers are disconnected first, because abort() can emit disconnected, whose handler
  // would change the table and schedule a second deletion. The loop walks a copy of the keys.
  for (QTcpSocket* socket : connections.keys()) {
    socket->disconnect(this);
    socket->abort();
    delete socket;
  }
}

QUrl ScriptedHttpServer::Url(const QString& pathAndQuery) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(pathAndQuery));
}

// Replaces the whole queue for the path, including replies of an earlier sequence not yet used.
void ScriptedHttpServer::Script(const QByteArray& path, const Reply& reply) { script[path] = {reply}; }

void ScriptedHttpServer::ScriptSequence(const QByteArray& path, const QList<Reply>& replies) {
  script[path] = replies;
}

int ScriptedHttpServer::Hits(const QByteArray& path) const {
  int n = 0;
  for (const Request& request : requests) n += request.path == path;
  return n;
}

void ScriptedHttpServer::OnNewConnection() {
  // One signal can stand for several waiting connections, so all of them are taken.
  while (QTcpSocket* socket = server.nextPendingConnection()) {
    // The socket starts as a child of the TCP server. Without a parent, its life is ended only by
    // the disconnected handler or the destructor.
    socket->setParent(nullptr);
    connections.insert(socket, {});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      connections.remove(socket);
      socket->deleteLater();
    });
  }
}

void ScriptedHttpServer::OnReadable(QTcpSocket* socket) {
  auto it = connections.find(socket);
  if (it == connections.end()) return;
  QByteArray& buffer = it->buffer;
  buffer += socket->readAll();
  // A request may arrive in several reads; nothing is parsed until the blank line that ends the
  // head.
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return;

  Request request;
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  request.method = requestLine.value(0);
  request.target = requestLine.value(1);
  // For the target "/a?b=1" the path is "/a"; scripts and hit counts go by the path.
  request.path = request.target.left(request.target.indexOf('?') < 0 ? request.target.size()
                                                                      : request.target.indexOf('?'));
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) request.headers.push_back({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
  }
  // Without the header this is 0, so the request counts as complete once its head is.
  const qsizetype length = request.Header("Content-Length").toLongLong();
  if (buffer.size() < headEnd + 4 + length) return;  // the body is still coming
  request.body = buffer.mid(headEnd + 4, length);
  // Each answer ends its connection or leaves it unusable for more, so bytes after the body are
  // dropped and not kept for a next request.
  buffer.clear();

  requests.push_back(request);
  QList<Reply>& queue = script[request.path];
  Reply reply;
  if (queue.isEmpty()) {
    reply.status = 404;
    reply.reason = "Not Found";
    reply.body = "no script for " + request.path;
  } else {
    // With A and B queued, the requests get A, B, B and so on, since the last reply is never
    // removed.
    reply = queue.size() > 1 ? queue.takeFirst() : queue.first();
  }
  // The request is already recorded and its reply copied, so a slot may look at the requests or
  // change the script for later ones.
  emit RequestArrived();
  // The client may hang up during the delay, which deletes the socket and turns the guard null.
  QPointer<QTcpSocket> guard(socket);
  QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
    if (guard) Answer(guard, reply);
  });
}

void ScriptedHttpServer::Answer(QTcpSocket* socket, const Reply& reply) {
  if (reply.dropAtOnce) {
    socket->disconnectFromHost();
    return;
  }
  if (!reply.raw.isEmpty()) {
    socket->write(reply.raw);
    socket->disconnectFromHost();
    return;
  }
  QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
  bool hasLength = false;
  for (const auto& [name, value] : reply.headers) {
    head += name + ": " + value + "\r\n";
    hasLength |= name.compare("Content-Length", Qt::CaseInsensitive) == 0;
  }
  // An endless body has no size to announce. A length given among the reply's headers is sent as
  // it is, even if it does not match the body.
  if (!hasLength && !reply.noLength && !reply.endless)
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  head += "Connection: close\r\n\r\n";
  socket->write(head);
  if (reply.endless) {
    SendEndlessly(socket, reply.body.isEmpty() ? QByteArray(64 * 1024, 'e') : reply.body);
    return;
  }
  SendBody(socket, reply, 0, 0);
}

void ScriptedHttpServer::SendEndlessly(QTcpSocket* socket, const QByteArray& piece) {
  // Topped up as the client reads, so the server itself holds little; it ends when the client
  // closes the connection.
  auto topUp = [socket, piece] {
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * piece.size())
      socket->write(piece);
  };
  // The socket is the context object, so the connection ends with it. The direct call below starts
  // the cycle, because bytesWritten needs a first write.
  connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
  topUp();
}

void ScriptedHttpServer::SendBody(QPointer<QTcpSocket> socket, Reply reply, qint64 offset, int piece) {
  if (!socket) return;
  const int pieces = std::max(1, reply.chunks);
  // The end is computed from the full size to avoid rounding drift: 10 bytes in 4 pieces end at 2,
  // 5, 7 and 10.
  qint64 end = piece + 1 >= pieces ? reply.body.size() : reply.body.size() * (piece + 1) / pieces;
  const qint64 limit = reply.stallAfter >= 0 ? reply.stallAfter : reply.dropAfter;
  // A limit of -1 means no cut, while 0 sends the head and no body. With dropAfter 1000 and a
  // 300000-byte body in one piece, end falls from 300000 to 1000 although the head announced the
  // full length.
  const bool cut = limit >= 0 && end >= limit;
  if (cut) end = limit;
  socket->write(reply.body.mid(offset, end - offset));
  if (cut) {
    if (reply.dropAfter >= 0) {
      socket->flush();
      socket->disconnectFromHost();
    }
    return;  // a stall keeps the connection open and silent until the client gives up
  }
  if (end >= reply.body.size()) {
    socket->disconnectFromHost();
    return;
  }
  QTimer::singleShot(reply.chunkIntervalMs, this,
                     [this, socket, reply, end, piece] { SendBody(socket, reply, end, piece + 1); });
}

QList<ScriptedHttpServer::Part> ScriptedHttpServer::ParseMultipart(const Request& request) {
  QList<Part> parts;
  const QByteArray type = request.Header("Content-Type");
  const qsizetype at = type.indexOf("boundary=");
  if (!type.startsWith("multipart/form-data") || at < 0) return parts;
  QByteArray boundary = type.mid(at + 9);
  // A quoted value such as "abc" has its closing quote at index 4, so mid(1, 3) gives abc.
  if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
  const QByteArray delimiter = "--" + boundary;
  const QByteArray& body = request.body;
  qsizetype pos = body.indexOf(delimiter);
  while (pos >= 0) {
    pos += delimiter.size();
    if (body.mid(pos, 2) == "--") break;  // closing delimiter
    pos += 2;                             // CRLF after the delimiter
    const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
    // The line break before a delimiter belongs to the delimiter, so it is matched here and stays
    // out of the part's data.
    const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
    if (headEnd < 0 || next < 0) break;
    Part part;
    for (const QByteArray& line : body.mid(pos, headEnd - pos).split('\n')) {
      const QByteArray trimmed = line.trimmed();
      if (trimmed.toLower().startsWith("content-type:")) part.contentType = trimmed.mid(13).trimmed();
      if (trimmed.toLower().startsWith("content-disposition:")) {
        auto param = [&trimmed](const QByteArray& key) -> QByteArray {
          // The leading "; " keeps a search for name from matching inside filename. The 4 below
          // counts that prefix and the =" after the key.
          const qsizetype p = trimmed.indexOf("; " + key + "=\"");
          if (p < 0) return {};
          const qsizetype start = p + key.size() + 4;
          return trimmed.mid(start, trimmed.indexOf('"', start) - start);
        };
        part.name = param("name");
        part.fileName = param("filename");
      }
    }
    part.data = body.mid(headEnd + 4, next - headEnd - 4);
    parts.push_back(part);
    // Skips only the line break, so pos is on the delimiter as the top of the loop expects.
    pos = next + 2;
  }
  return parts;
}

}  // namespace engine::nettest

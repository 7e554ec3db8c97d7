#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

namespace server {

// A request as the routes see it: method, percent-decoded path segments, query, headers and
// body, plus what the router and authentication learnt about it (path arguments, the user).
class ApiRequest {
 public:
  explicit ApiRequest(const QHttpServerRequest& request);

  QHttpServerRequest::Method Method() const { return method; }
  QByteArray MethodName() const;
  // The path as sent, still percent-encoded, for building links to the same address.
  const QString& EncodedPath() const { return encodedPath; }
  // Decoded segments without the empty ones a leading or trailing "/" leaves.
  const QStringList& Segments() const { return segments; }
  // False when a segment decodes to something no address may hold (NUL, "/" or "\").
  bool SegmentsValid() const { return segmentsValid; }
  const QUrlQuery& Query() const { return query; }
  bool HasQuery(const QString& key) const { return query.hasQueryItem(key); }
  QString QueryValue(const QString& key) const;
  // Header value by case-insensitive name, empty when absent.
  QByteArray Header(const QByteArray& name) const;
  const QByteArray& Body() const { return body; }
  // The client's address: the peer of the connection or, when that peer is one of the proxies
  // passed to TrustProxies, the address the proxy put in X-Real-IP.
  const QHostAddress& RemoteAddress() const { return remoteAddress; }
  void TrustProxies(const QList<QHostAddress>& proxies);

  // Path arguments captured by the router, in pattern order.
  QStringList args;
  // The authenticated user, set by TokenAuth::Authenticate.
  std::optional<qint64> userId;

 private:
  QHttpServerRequest::Method method;
  QString encodedPath;
  QStringList segments;
  bool segmentsValid = true;
  QUrlQuery query;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QHostAddress remoteAddress;
};

}  // namespace server

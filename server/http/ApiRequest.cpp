/*
 * Copies what the routes need out of a Qt HTTP request, once, in the constructor. The path is
 * split while still encoded and decoded afterwards. TrustProxies may later replace the peer's
 * address, which it does through the same Header lookup that other callers have.
 */
#include "server/http/ApiRequest.h"

#include <QMetaEnum>
#include <QUrl>

namespace server {

ApiRequest::ApiRequest(const QHttpServerRequest& request)
    : method(request.method()), headers(request.headers()), body(request.body()),
      remoteAddress(request.remoteAddress()) {
  const QUrl url = request.url();
  encodedPath = url.path(QUrl::FullyEncoded);
  query = QUrlQuery(url.query(QUrl::FullyEncoded));
  // Segments are decoded one by one, so an encoded "/" inside a segment cannot pass for a
  // separator, and dot segments survive for the media route to refuse them.
  const QStringList raw = encodedPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  segments.reserve(raw.size());
  for (const QString& part : raw) {
    // "a%2Fb" arrives as one part, decodes to "a/b" and clears segmentsValid. The segment is still
    // appended, so callers have to check SegmentsValid themselves.
    const QString decoded = QUrl::fromPercentEncoding(part.toUtf8());
    if (decoded.contains(QChar(0)) || decoded.contains(QLatin1Char('/')) ||
        decoded.contains(QLatin1Char('\\')))
      segmentsValid = false;
    segments.append(decoded);
  }
}

QByteArray ApiRequest::MethodName() const {
  const char* key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
  // valueToKey gives null for a value that names no enumerator.
  return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

QString ApiRequest::QueryValue(const QString& key) const {
  return query.queryItemValue(key, QUrl::FullyDecoded);
}

QByteArray ApiRequest::Header(const QByteArray& name) const {
  for (const auto& header : headers)
    if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
  return {};
}

void ApiRequest::TrustProxies(const QList<QHostAddress>& proxies) {
  // Tests the current remoteAddress, which a successful call overwrites, so a second call would
  // test the client's address.
  if (proxies.isEmpty() || !proxies.contains(remoteAddress)) return;
  const QHostAddress client(QString::fromLatin1(Header("X-Real-IP").trimmed()));
  // A missing or malformed header parses to a null address, and the peer's address stays.
  if (!client.isNull()) remoteAddress = client;
}

}  // namespace server

/*
 * Turns the paging keys of a request into a page and size, and wraps one page of results with
 * links to its neighbours. A route calls Read first, then CheckRange once the total is known, and
 * Envelope last. Read and CheckRange hand back a ready 404 answer when the page cannot be served.
 */
#include "server/http/Pagination.h"

#include <QUrl>

namespace server {

QString Pagination::Link(const ApiRequest& request, const QString& publicBase, qint64 page) {
  // Rebuild the query in its original order with only `page` changed; the first page is
  // addressed without the key, as a client would have asked for it.
  QUrlQuery query;
  bool placed = false;
  for (const auto& [key, value] : request.Query().queryItems(QUrl::FullyEncoded)) {
    // The first "page" key keeps its place with the new number and repeats are dropped. `placed`
    // is set for page 1 too, though no key is written then.
    if (key == QLatin1String("page")) {
      if (!placed && page > 1) query.addQueryItem(key, QString::number(page));
      placed = true;
      continue;
    }
    query.addQueryItem(key, value);
  }
  if (!placed && page > 1) query.addQueryItem(QStringLiteral("page"), QString::number(page));
  QString link = publicBase + request.EncodedPath();
  const QString text = query.toString(QUrl::FullyEncoded);
  if (!text.isEmpty()) link += QLatin1Char('?') + text;
  return link;
}

ApiResponse Pagination::InvalidPage() {
  return ApiResponse::Error(StatusCode::NotFound, QStringLiteral("Invalid page."));
}

std::variant<PageRequest, ApiResponse> Pagination::Read(const ApiRequest& request, int defaultSize) {
  PageRequest result;
  result.size = defaultSize;
  if (request.HasQuery(QStringLiteral("page_size"))) {
    bool ok = false;
    const qint64 size = request.QueryValue(QStringLiteral("page_size")).toLongLong(&ok);
    // Cut to the cap while still 64 bits wide, so a huge number cannot wrap when narrowed to int.
    if (ok && size > 0) result.size = int(std::min<qint64>(size, kMaxPageSize));
  }
  if (request.HasQuery(QStringLiteral("page"))) {
    const QString text = request.QueryValue(QStringLiteral("page"));
    bool ok = false;
    const qint64 page = text.toLongLong(&ok);
    // The upper bound keeps Offset() from overflowing: 2^40 pages of 100 records stay below 2^47.
    if (!ok || page < 1 || page > (qint64(1) << 40)) return InvalidPage();
    result.page = page;
  }
  return result;
}

std::optional<ApiResponse> Pagination::CheckRange(const PageRequest& page, qint64 count) {
  // Page 1 passes even with a count of 0, so an empty list is a normal answer. With size 20 and
  // count 40, page 2 (offset 20) passes and page 3 (offset 40) does not.
  if (page.page == 1) return std::nullopt;
  if (page.Offset() >= count) return InvalidPage();
  return std::nullopt;
}

QJsonObject Pagination::Envelope(const ApiRequest& request, const QString& publicBase,
                                 const PageRequest& page, qint64 count, const QJsonArray& results) {
  // With size 20 and count 41, page 2 ends at 40 and has a next page; with count 40 it has none.
  const bool hasNext = page.Offset() + page.size < count;
  return {
      {QStringLiteral("count"), count},
      {QStringLiteral("next"), hasNext ? QJsonValue(Link(request, publicBase, page.page + 1)) : QJsonValue()},
      {QStringLiteral("previous"), page.page > 1 ? QJsonValue(Link(request, publicBase, page.page - 1)) : QJsonValue()},
      {QStringLiteral("results"), results},
  };
}

}  // namespace server

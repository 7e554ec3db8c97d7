#pragma once

#include "server/http/ApiRequest.h"
#include "server/http/ApiResponse.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

namespace server {

// The page a list request asks for, read from the `page` and `page_size` query keys.
struct PageRequest {
  qint64 page = 1;
  int size = 20;
  qint64 Offset() const { return (page - 1) * size; }
};

// The list envelope every list answer uses: `count`, `next`, `previous`, `results`, where `next`
// and `previous` are complete addresses that keep the request's other query keys.
class Pagination {
 public:
  static constexpr int kDefaultPageSize = 20;
  static constexpr int kMaxPageSize = 100;

  // `page_size` above the cap is cut to it; a missing or unusable one means the default. A `page`
  // that is not a positive integer answers 404 "Invalid page.".
  static std::variant<PageRequest, ApiResponse> Read(const ApiRequest& request,
                                                     int defaultSize = kDefaultPageSize);
  // 404 "Invalid page." when the page lies past the end; the first page always exists.
  static std::optional<ApiResponse> CheckRange(const PageRequest& page, qint64 count);
  // `publicBase` is the service's public address without a trailing "/".
  static QJsonObject Envelope(const ApiRequest& request, const QString& publicBase,
                              const PageRequest& page, qint64 count, const QJsonArray& results);
  static ApiResponse InvalidPage();
  // The complete address of `page` of the same list, keeping the request's other query keys.
  static QString Link(const ApiRequest& request, const QString& publicBase, qint64 page);
};

}  // namespace server

/*
 * Builds page addresses, reads answers into records and fetches the category list. The fetching
 * routine reports through its reference arguments: the outcome starts as KeptPrevious, and each
 * early exit leaves it and the caller's list alone. Both change only once a new list has been
 * parsed.
 */
#include "app/core/CatalogueLoading.h"

#include <QUrl>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebRequest.h"

namespace app {

// Id 5 with the default size adds "?category_id=5&ordering=-created_at&page_size=72". Both
// branches open the query with "?", so `imagesUrl` must not carry a query of its own.
QString CatalogueLoading::CategoryPageUrl(const QString& imagesUrl, int categoryId, int pageSize) {
  QString url = imagesUrl;
  if (categoryId >= 0)
    url += QStringLiteral("?category_id=%1&ordering=-created_at").arg(categoryId);
  else
    url += QStringLiteral("?ordering=-created_at");
  return url + QStringLiteral("&page_size=%1").arg(pageSize);
}

std::optional<CategoriesResponse> CatalogueLoading::ReadCategoryList(const QByteArray& body, QString* error) {
  return engine::JsonReader::Read<CategoriesResponse>(body, error);
}

std::optional<CategoriesIdResponse> CatalogueLoading::ReadCategoryPage(const QByteArray& body,
                                                                       const CategoriesResponse::Category& category,
                                                                       QString* error) {
  auto page = engine::JsonReader::Read<CategoriesIdResponse>(body, error);
  if (!page) return page;
  // The id must be set before the call below, which copies it into each picture; otherwise they
  // would get the id the answer held.
  page->id = category.id;
  page->name = category.name;
  page->AddCategoryIdTiImageInfo();
  return page;
}

// `url` is taken by value so that the routine keeps its own copy across the wait.
engine::Routine CatalogueLoading::RequestingCategories(QString url, CategoriesResponse& into, Outcome& outcome) {
  outcome = Outcome::KeptPrevious;
  const QUrl address(url);
  // An address left relative by an empty base can still be a valid QUrl, hence the separate test
  // for a scheme.
  if (!address.isValid() || address.scheme().isEmpty()) {
    engine::Log::Error(QStringLiteral("category list: \"%1\" is not an address").arg(url));
    co_return;
  }
  engine::WebRequest request(engine::WebRequest::Method::Get, address);
  // Every visit to the menu asks the backend afresh; the last list stands in while it is away.
  request.SetCache(engine::WebRequest::Cache::Fallback);
  request.Send();
  co_await request;
  if (request.Error() != engine::WebRequest::ErrorKind::None || request.StatusCode() != 200) {
    QString reason = QStringLiteral("status %1").arg(request.StatusCode());
    if (!request.ErrorText().isEmpty()) reason += QStringLiteral(", ") + request.ErrorText();
    engine::Log::Error(QStringLiteral("category list from %1 failed: %2").arg(url, reason));
    co_return;
  }
  QString error;
  auto list = ReadCategoryList(request.Body(), &error);
  if (!list) {
    engine::Log::Error(QStringLiteral("category list from %1 is not a category list: %2").arg(url, error));
    co_return;
  }
  if (request.IsFromCache())
    engine::Log::Warning(QStringLiteral("category list from %1 did not come (%2); the list as last seen stands in")
                             .arg(url, request.ErrorText()));
  into = std::move(*list);
  outcome = request.IsFromCache() ? Outcome::FromCache : Outcome::Loaded;
}

}  // namespace app

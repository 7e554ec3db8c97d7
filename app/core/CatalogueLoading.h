#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "app/core/CatalogueRecords.h"
#include "engine/core/Routine.h"

namespace app {

// How the catalogue is fetched and read: the category list, the address of one page of a
// category's pictures, and the reading of such a page.
class CatalogueLoading {
 public:
  // Pictures per page of a category row.
  static constexpr int PageSize = 72;

  // Loaded: fresh from the server. FromCache: the server gave no answer and the list it gave last
  // stands in. KeptPrevious: no list came at all; `into` is as it was.
  enum class Outcome { Loaded, FromCache, KeptPrevious };

  // `imagesUrl` with the query of one category's first page, newest first. A negative id asks
  // for every picture.
  static QString CategoryPageUrl(const QString& imagesUrl, int categoryId, int pageSize = PageSize);

  // None (with the reason) when the text is not a category list.
  static std::optional<CategoriesResponse> ReadCategoryList(const QByteArray& body, QString* error = nullptr);
  // A page of `category`, its id and name set to the category's and every picture marked as
  // listed there; none when the text is not such a page.
  static std::optional<CategoriesIdResponse> ReadCategoryPage(const QByteArray& body,
                                                              const CategoriesResponse::Category& category,
                                                              QString* error = nullptr);

  // GET `url`, then replace `into` with the list it answered (or, when the server cannot be
  // reached, the one it answered last). A failed request or an answer that is not a list is
  // written to the console and leaves `into` as it was. The caller owns the
  // routine and outlives it, so the references stay valid while it runs.
  static engine::Routine RequestingCategories(QString url, CategoriesResponse& into, Outcome& outcome);
};

}  // namespace app

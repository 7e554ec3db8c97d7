/*
 * Serves the category list and the paged picture lists as cached JSON, and answers single pictures
 * and view counts without that cache. RegisterRoutes binds the paths to the free functions above
 * it, which turn query parameters into an SQL condition and order for PicturePage. Two cache tags
 * divide the lists: those ordered by views sit under the popular tag, which CountView invalidates,
 * and the others under the catalogue tag. The tables from Migrations have to exist before Start
 * seeds them.
 */
#include "server/areas/CatalogueArea.h"

#include "server/catalogue/CatalogueSeeder.h"
#include "server/catalogue/PicturePage.h"
#include "server/catalogue/PictureRecords.h"
#include "server/http/FieldErrors.h"

#include <QJsonArray>
#include <QUrl>

namespace server {

namespace {

// The path is part of the key because several routes share a tag; the query keeps pages, filters
// and orderings apart, as in "/api/resources/images/?category_id=3".
QString CacheKey(const ApiRequest& request) {
  return request.EncodedPath() + QLatin1Char('?') + request.Query().toString(QUrl::FullyEncoded);
}

// ORDER BY text for an `ordering` value; only these names can reach the SQL.
std::optional<QString> OrderBy(const QString& ordering) {
  // The id at the end of each order breaks ties, so equal rows keep their places from page to
  // page. With 10 views each, pictures 4 and 7 come as 7, 4 under "-views" and as 4, 7 under
  // "views".
  static const QList<QPair<QString, QString>> known = {
      {QStringLiteral("-created_at"), QStringLiteral("created_at DESC, id DESC")},
      {QStringLiteral("created_at"), QStringLiteral("created_at ASC, id ASC")},
      {QStringLiteral("-views"), QStringLiteral("views DESC, id DESC")},
      {QStringLiteral("views"), QStringLiteral("views ASC, id ASC")},
      {QStringLiteral("-id"), QStringLiteral("id DESC")},
      {QStringLiteral("id"), QStringLiteral("id ASC")},
  };
  for (const auto& [name, sql] : known)
    if (name == ordering) return sql;
  return std::nullopt;
}

ApiResponse Categories(ServerContext& context) {
  // Counting in a subquery keeps categories without pictures in the list, with a count of 0.
  auto rows = context.db.Run(QStringLiteral(
      "SELECT c.id, c.name, (SELECT COUNT(*) FROM pictures p WHERE p.category_id = c.id) "
      "FROM categories c ORDER BY c.position, c.id"));
  if (!rows) return ApiResponse::ServerError();
  QJsonArray results;
  while (rows->next()) {
    results.append(QJsonObject{{QStringLiteral("id"), rows->value(0).toLongLong()},
                               {QStringLiteral("name"), rows->value(1).toString()},
                               {QStringLiteral("images_count"), rows->value(2).toLongLong()}});
  }
  // The whole list comes in one answer, so there is never a next or previous page.
  return ApiResponse::Json({{QStringLiteral("count"), results.size()},
                            {QStringLiteral("next"), QJsonValue::Null},
                            {QStringLiteral("previous"), QJsonValue::Null},
                            {QStringLiteral("results"), results}});
}

ApiResponse Pictures(ServerContext& context, const ApiRequest& request) {
  // Problems with both parameters are collected before answering, so one response can name them
  // together.
  FieldErrors errors;
  QString where;
  QVariantList values;
  if (request.HasQuery(QStringLiteral("category_id"))) {
    bool ok = false;
    // Text that is no integer, such as "abc", leaves ok false and becomes a field error; -1 passes
    // but adds no condition, while 0 and above filter by that id.
    const qint64 id = request.QueryValue(QStringLiteral("category_id")).toLongLong(&ok);
    if (!ok) errors.Add(QStringLiteral("category_id"), QStringLiteral("A valid integer is required."));
    // A negative id stands for every picture.
    if (ok && id >= 0) {
      where = QStringLiteral("category_id = ?");
      values << id;
    }
  }
  // The default goes through the same table, so it must stay one of the known names: orderBy is
  // dereferenced at the end, and an unknown name from the request has by then been answered as an
  // error.
  std::optional<QString> orderBy = OrderBy(QStringLiteral("-created_at"));
  if (request.HasQuery(QStringLiteral("ordering"))) {
    orderBy = OrderBy(request.QueryValue(QStringLiteral("ordering")));
    if (!orderBy)
      errors.Add(QStringLiteral("ordering"),
                 QStringLiteral("Unknown ordering; use created_at, views or id, optionally with a leading \"-\"."));
  }
  if (!errors.Empty()) return errors.ToResponse();
  return PicturePage::Answer(context, request, where, values, *orderBy);
}

ApiResponse CountView(ServerContext& context, const ApiRequest& request) {
  const qint64 id = request.args[0].toLongLong();
  // The database does the addition itself, so simultaneous views are not lost as they could be by
  // reading the number and writing it back. The affected row count also shows whether the picture
  // exists.
  auto updated = context.db.Run(QStringLiteral("UPDATE pictures SET views = views + 1 WHERE id = ?"), {id});
  if (!updated) return ApiResponse::ServerError();
  if (updated->numRowsAffected() < 1) return ApiResponse::NotFound(QStringLiteral("Picture not found."));
  // This follows the update because a list rebuilt before it could be cached again with the old
  // order.
  context.cache.Invalidate(QString::fromLatin1(CatalogueArea::kPopularCacheTag));
  const auto views = context.db.Scalar(QStringLiteral("SELECT views FROM pictures WHERE id = ?"), {id});
  return ApiResponse::Json({{QStringLiteral("id"), id}, {QStringLiteral("views"), views ? views->toLongLong() : 0}});
}

ApiResponse OnePicture(ServerContext& context, const ApiRequest& request) {
  const QJsonObject record = PictureRecords::ById(context, request.args[0].toLongLong());
  if (record.isEmpty()) return ApiResponse::NotFound(QStringLiteral("Picture not found."));
  return ApiResponse::Json(record);
}

}  // namespace

// {pk} and {bigint} are placeholders, not SQL, and must be replaced before the statements run. The
// categories table comes first because pictures refers to it. The indexes follow the lists' filter
// and sort columns.
QList<Migration> CatalogueArea::Migrations() const {
  return {
      {1,
       QStringLiteral("categories and pictures"),
       {QStringLiteral("CREATE TABLE categories (id {pk}, name TEXT NOT NULL, position INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE pictures (id {pk}, category_id {bigint} NOT NULL REFERENCES categories(id) "
                       "ON DELETE CASCADE, name TEXT NOT NULL DEFAULT '', outline_path TEXT NOT NULL, "
                       "region_path TEXT NOT NULL, preview_path TEXT NOT NULL, is_new INTEGER NOT NULL DEFAULT 0, "
                       "views {bigint} NOT NULL DEFAULT 0, created_at {bigint} NOT NULL)"),
        QStringLiteral("CREATE INDEX pictures_by_category ON pictures (category_id, created_at)"),
        QStringLiteral("CREATE INDEX pictures_by_created ON pictures (created_at)"),
        QStringLiteral("CREATE INDEX pictures_by_views ON pictures (views)")}},
  };
}

void CatalogueArea::RegisterRoutes(Router& router, ServerContext& context) {
  // The handlers keep this pointer and run after this method has returned, so the context must
  // outlive the router's use of them.
  ServerContext* c = &context;
  const QString tag = QString::fromLatin1(kCacheTag);
  const QString popularTag = QString::fromLatin1(kPopularCacheTag);
  router.Get(QStringLiteral("/api/resources/categories/"), [c, tag](ApiRequest& request) {
    return c->cache.GetOrBuild(tag, CacheKey(request), [c] { return Categories(*c); });
  });
  router.Get(QStringLiteral("/api/resources/images/"), [c, tag, popularTag](ApiRequest& request) {
    // A list ordered by views goes stale with every counted view, like the popular row.
    const bool byViews = request.QueryValue(QStringLiteral("ordering")).contains(QLatin1String("views"));
    // "-views" and "views" both choose the popular tag; "created_at" or no ordering chooses the
    // catalogue tag. The builder holds request by reference, so it must run before the handler
    // returns.
    return c->cache.GetOrBuild(byViews ? popularTag : tag, CacheKey(request), [c, &request] { return Pictures(*c, request); });
  });
  router.Get(QStringLiteral("/api/resources/images/new/"), [c, tag](ApiRequest& request) {
    return c->cache.GetOrBuild(tag, CacheKey(request), [c, &request] {
      return PicturePage::Answer(*c, request, QStringLiteral("is_new <> 0"), {}, QStringLiteral("created_at DESC, id DESC"));
    });
  });
  router.Get(QStringLiteral("/api/resources/images/popular/"), [c, popularTag](ApiRequest& request) {
    return c->cache.GetOrBuild(popularTag, CacheKey(request), [c, &request] {
      return PicturePage::Answer(*c, request, {}, {}, QStringLiteral("views DESC, id DESC"));
    });
  });
  // Counting stays outside the cache, since a cached answer would skip the UPDATE.
  router.Get(QStringLiteral("/api/resources/image/view/{id}/"),
             [c](ApiRequest& request) { return CountView(*c, request); });
  router.Get(QStringLiteral("/api/resources/image/big/{id}/"),
             [c](ApiRequest& request) { return OnePicture(*c, request); });
}

bool CatalogueArea::Start(ServerContext& context, QString* error) {
  return CatalogueSeeder::SeedIfEmpty(context, error);
}

}  // namespace server

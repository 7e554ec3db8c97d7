/*
 * Lists the media items as pages of JSON, optionally limited to one category, and defines their
 * table. The handler turns the query parameters into a ListQuery page, answers the collected
 * errors if there are some, and otherwise lets ListQuery run the page with a callback that builds
 * each record. File paths are stored relative to the media address and become full links only in
 * the answer. Start leaves filling an empty table to the seeder.
 */
#include "server/areas/MediaListArea.h"

#include "server/common/ListQuery.h"
#include "server/common/Timestamps.h"
#include "server/medialist/MediaSeeder.h"

namespace server {

namespace {

// Every track or tutorial fits in the first page, which is all the app reads.
constexpr int kMediaPageSize = 100;

ApiResponse List(ServerContext& context, const ApiRequest& request) {
  // Names and dates can repeat, so those orderings end with the id to keep pages stable.
  static const ListQuery::Orderings orderings = {
      {QStringLiteral("id"), QStringLiteral("id ASC")},
      {QStringLiteral("-id"), QStringLiteral("id DESC")},
      {QStringLiteral("created_at"), QStringLiteral("created_at ASC, id ASC")},
      {QStringLiteral("-created_at"), QStringLiteral("created_at DESC, id DESC")},
      {QStringLiteral("name"), QStringLiteral("name ASC, id ASC")},
      {QStringLiteral("-name"), QStringLiteral("name DESC, id DESC")},
  };
  FieldErrors errors;
  ListQuery::Page page;
  page.fromWhere = QStringLiteral("FROM media_items");
  // Without the parameter both categories are listed. A parameter that is present but empty is an
  // error, and case matters: "Audio" is refused.
  if (request.HasQuery(QStringLiteral("category"))) {
    const QString category = request.QueryValue(QStringLiteral("category")).trimmed();
    if (category != QLatin1String("audio") && category != QLatin1String("video"))
      errors.Add(QStringLiteral("category"), QStringLiteral("Must be audio or video."));
    // A refused category is added here too, but the error check below returns before the query
    // runs.
    page.Where(QStringLiteral("category = ?"), category);
  }
  page.orderBy = ListQuery::Ordering(request, orderings, QStringLiteral("id ASC"), errors);
  if (!errors.Empty()) return errors.ToResponse();
  // The callback below reads these columns by position, so a change in their order has to be made
  // in both places.
  page.select = QStringLiteral("id, category, name, file_path, created_at");
  page.defaultSize = kMediaPageSize;
  return ListQuery::Run(context, request, page, [&](const QSqlQuery& row) {
    return QJsonObject{{QStringLiteral("category"), row.value(1).toString()},
                       {QStringLiteral("createdAt"), Timestamps::Iso(row.value(4).toLongLong())},
                       {QStringLiteral("file"), context.MediaUrl(row.value(3).toString())},
                       {QStringLiteral("id"), row.value(0).toLongLong()},
                       {QStringLiteral("name"), row.value(2).toString()}};
  });
}

}  // namespace

// The index on category and id serves a category filter together with the default ordering by id.
QList<Migration> MediaListArea::Migrations() const {
  return {
      {1,
       QStringLiteral("media items"),
       {QStringLiteral("CREATE TABLE media_items (id {pk}, category TEXT NOT NULL, name TEXT NOT NULL, "
                       "file_path TEXT NOT NULL, created_at {bigint} NOT NULL)"),
        QStringLiteral("CREATE INDEX media_by_category ON media_items (category, id)")}},
  };
}

void MediaListArea::RegisterRoutes(Router& router, ServerContext& context) {
  ServerContext* c = &context;
  router.Get(QStringLiteral("/api/medias/list/"), [c](ApiRequest& r) { return List(*c, r); });
}

bool MediaListArea::Start(ServerContext& context, QString* error) { return MediaSeeder::SeedIfEmpty(context, error); }

}  // namespace server

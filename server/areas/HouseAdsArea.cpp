/*
 * Answers the advert groups with their banners as one JSON array and defines the two tables behind
 * it. A single joined query returns the rows sorted by group, and one pass over them folds each
 * run of equal group ids into an object. Start hands over to the seeder, which fills the tables
 * when they are empty.
 */
#include "server/areas/HouseAdsArea.h"

#include "server/houseads/HouseAdsSeeder.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace server {

namespace {

ApiResponse Ads(ServerContext& context) {
  // The left join keeps a group without banners as one row with null advert columns. Sorting by
  // g.id after the position keeps groups apart: if groups 3 and 5 share position 0, their rows
  // still do not mix, which the loop below relies on.
  auto rows = context.db.Run(QStringLiteral(
      "SELECT g.id, g.name, a.id, a.file_path, a.url FROM ad_groups g LEFT JOIN ads a ON a.group_id = g.id "
      "ORDER BY g.position, g.id, a.position, a.id"));
  if (!rows) return ApiResponse::ServerError();
  QJsonArray groups;
  QJsonObject group;
  QJsonArray images;
  qint64 current = -1;
  // Finishes the group being built. The -1 in `current` means none has begun, so the call before
  // the first group adds nothing.
  auto close = [&] {
    if (current < 0) return;
    group.insert(QStringLiteral("images"), images);
    groups.append(group);
  };
  while (rows->next()) {
    const qint64 groupId = rows->value(0).toLongLong();
    if (groupId != current) {
      close();
      current = groupId;
      group = {{QStringLiteral("id"), groupId}, {QStringLiteral("name"), rows->value(1).toString()}};
      images = {};
    }
    // A group without banners ends up with an empty `images` array.
    if (rows->value(2).isNull()) continue;
    images.append(QJsonObject{{QStringLiteral("id"), rows->value(2).toLongLong()},
                              {QStringLiteral("file"), context.MediaUrl(rows->value(3).toString())},
                              {QStringLiteral("url"), rows->value(4).toString()}});
  }
  // No further row closes the last group, so it is done here; with no rows at all the answer is
  // [].
  close();
  // The answer is the bare array of groups, not a list envelope.
  ApiResponse response;
  response.contentType = "application/json";
  response.body = QJsonDocument(groups).toJson(QJsonDocument::Compact);
  return response;
}

}  // namespace

QList<Migration> HouseAdsArea::Migrations() const {
  return {
      {1,
       QStringLiteral("advert groups and banners"),
       {QStringLiteral("CREATE TABLE ad_groups (id {pk}, name TEXT NOT NULL, position INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE ads (id {pk}, group_id {bigint} NOT NULL REFERENCES ad_groups(id) ON DELETE CASCADE, "
                       "file_path TEXT NOT NULL, url TEXT NOT NULL, position INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX ads_by_group ON ads (group_id, position)")}},
  };
}

void HouseAdsArea::RegisterRoutes(Router& router, ServerContext& context) {
  ServerContext* c = &context;
  router.Get(QStringLiteral("/api/ads/"), [c](ApiRequest&) { return Ads(*c); });
}

bool HouseAdsArea::Start(ServerContext& context, QString* error) { return HouseAdsSeeder::SeedIfEmpty(context, error); }

}  // namespace server

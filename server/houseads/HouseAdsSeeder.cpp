/*
 * Fills the empty advert tables with banner groups whose links open parts of the app or a web
 * page. It works in a fixed order: read what the banners will mention, draw and write their files,
 * then store the rows in one transaction. The files of a group and its banners are matched by
 * position alone, so both lists must keep the same order. From the first banner on, any failure
 * rolls back and deletes the files written so far.
 */
#include "server/houseads/HouseAdsSeeder.h"

#include "server/accounts/TokenAuth.h"
#include "server/common/Timestamps.h"
#include "server/community/SeedArt.h"

#include <QDir>
#include <QSaveFile>

namespace server {

namespace {

struct Banner {
  QString title;
  QString subtitle;
  QString action;
  QString url;
};

}  // namespace

bool HouseAdsSeeder::SeedIfEmpty(ServerContext& context, QString* error) {
  const ServerConfig& config = context.config;
  if (config.seedSource == SeedSource::None || config.seedMedia == MediaSeed::None) return true;
  Database& db = context.db;
  const auto existing = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ad_groups"));
  if (!existing) {
    if (error) *error = QStringLiteral("Cannot read the house adverts.");
    return false;
  }
  if (existing->toLongLong() > 0) return true;

  // Read to their ends before the transaction: a statement still open would hold this
  // connection's view of the database from before other writes, and starting to write from it
  // fails at once with "database is locked".
  struct Named {
    // Stays -1 when the query fails or finds no row; the checks for an id of at least 0 below then
    // leave that banner out.
    qint64 id = -1;
    QString name;
  };
  // Answers a copy of the first row; the query object ends with the call, which closes its
  // statement.
  auto first = [&db](const QString& sql, const QVariantList& values = {}) {
    Named found;
    auto rows = db.Run(sql, values);
    if (rows && rows->next()) found = {rows->value(0).toLongLong(), rows->value(1).toString()};
    return found;
  };
  const qint64 now = Timestamps::Now();
  // The category with the highest position is announced as the new one, and the higher id wins a
  // tie.
  const Named category = first(QStringLiteral("SELECT id, name FROM categories ORDER BY position DESC, id DESC LIMIT 1"));
  const Named running = first(QStringLiteral("SELECT id, name FROM challenges WHERE starts_at <= ? AND ends_at IS NOT NULL "
                                             "AND ends_at >= ? ORDER BY id LIMIT 1"),
                              {now, now});
  // A challenge that ends exactly now still counts as running above and not as ended here, so it
  // cannot get both banners. One without an end date gets neither.
  const Named ended = first(QStringLiteral("SELECT id, name FROM challenges WHERE ends_at IS NOT NULL AND ends_at < ? "
                                           "ORDER BY ends_at DESC LIMIT 1"),
                            {now});
  QList<Banner> inner = {{QStringLiteral("The whole library"), QStringLiteral("Hundreds of pictures to colour"),
                          QStringLiteral("Browse"), QStringLiteral("inner://library")}};
  if (category.id >= 0)
    inner.append({QStringLiteral("New: %1").arg(category.name), QStringLiteral("Fresh pictures every week"),
                  QStringLiteral("Colour now"), QStringLiteral("inner://category_%1").arg(category.id)});
  if (running.id >= 0)
    inner.append({running.name, QStringLiteral("The challenge is on: enter and vote"), QStringLiteral("Join"),
                  QStringLiteral("inner://challenges_%1").arg(running.id)});
  if (ended.id >= 0)
    inner.append({ended.name, QStringLiteral("See who won"), QStringLiteral("Results"),
                  QStringLiteral("inner://challenges_%1").arg(ended.id)});
  inner.append({QStringLiteral("Community gallery"), QStringLiteral("Get inspired by other artists"),
                QStringLiteral("Look"), QStringLiteral("inner://gallery")});
  inner.append({QStringLiteral("Your artworks"), QStringLiteral("Continue where you left off"),
                QStringLiteral("Open"), QStringLiteral("inner://myWork")});
  // This takes a copy of `inner`, so all of its banners must be added before this point. The order
  // of the groups also becomes their stored position, 0 and 1.
  const QList<QPair<QString, QList<Banner>>> groups = {
      {QStringLiteral("Top_Android"),
       {{QStringLiteral("Colouring tips"), QStringLiteral("Ten ways to make colours glow"), QStringLiteral("Read"),
         QStringLiteral("https://example.org/plumvale/colouring-tips")}}},
      {QStringLiteral("Top_Inner_Link"), inner},
  };

  // Both sizes have the same 4 to 1 shape. Seeding without media has already returned above, so
  // the larger size means full media.
  const QSize size = config.seedMedia == MediaSeed::Quick ? QSize(240, 60) : QSize(1200, 300);
  QDir media(context.mediaRoot);
  if (!media.mkpath(QStringLiteral("ads"))) {
    if (error) *error = QStringLiteral("Cannot create the folder of the house adverts.");
    return false;
  }
  QStringList written;
  // Also used before Begin, when a banner cannot be written; there is then no transaction of this
  // seeding yet and only the files have to go.
  auto fail = [&](const QString& reason) {
    db.Rollback();
    for (const QString& path : written) QFile::remove(media.filePath(path));
    if (error) *error = reason;
    return false;
  };
  // The banners first, off the database, so that the transaction only stores their rows.
  QList<QStringList> paths;
  // Raised before each use and not reset between groups: the first group's banner gets 41, and the
  // second group counts on from 42, up to 47 when it has all six banners.
  quint64 seed = 40;
  for (const auto& group : groups) {
    // One list per group, in step with `groups`, so that paths[g][b] is the file of banner b in
    // group g.
    paths.append(QStringList());
    for (const Banner& banner : group.second) {
      const QString path = QStringLiteral("ads/%1.png").arg(TokenAuth::RandomKey(8));
      QSaveFile file(media.filePath(path));
      const QImage image = SeedArt::Banner(banner.title, banner.subtitle, banner.action, ++seed, size);
      // Until commit succeeds nothing stands at the path, which is why the path is noted for
      // removal only afterwards.
      if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return fail(QStringLiteral("Cannot write the banner %1").arg(banner.title));
      written.append(path);
      paths.last().append(path);
    }
  }
  if (!db.Begin()) return fail(QStringLiteral("Cannot start seeding the house adverts."));
  for (qsizetype g = 0; g < groups.size(); ++g) {
    // The group is inserted first because its adverts need the new id.
    const auto groupId = db.Insert(QStringLiteral("INSERT INTO ad_groups (name, position) VALUES (?, ?)"), {groups[g].first, int(g)});
    if (!groupId) return fail(QStringLiteral("Cannot store the advert group %1").arg(groups[g].first));
    const QList<Banner>& banners = groups[g].second;
    for (qsizetype b = 0; b < banners.size(); ++b) {
      // The stored path is relative to the media folder, and the position keeps the order in which
      // the banners were listed.
      if (!db.Insert(QStringLiteral("INSERT INTO ads (group_id, file_path, url, position) VALUES (?, ?, ?, ?)"),
                     {*groupId, paths[g][b], banners[b].url, int(b)}))
        return fail(QStringLiteral("Cannot store the banner %1").arg(banners[b].title));
    }
  }
  // A failed commit goes through the same clean-up, so no banner files are left without rows.
  if (!db.Commit()) return fail(QStringLiteral("Cannot finish seeding the house adverts."));
  return true;
}

}  // namespace server

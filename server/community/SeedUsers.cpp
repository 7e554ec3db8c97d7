/*
 * Creates a fixed table of sample accounts in two phases: the avatar files are written before the
 * transaction, and the rows that point at them are stored inside it. The two phases are joined by
 * a map from username to photo paths. Both look each user up first, so accounts that already exist
 * are left alone. The ids come back in table order, which lets callers pick a user by index.
 */
#include "server/community/SeedUsers.h"

#include "server/accounts/TokenAuth.h"
#include "server/common/Timestamps.h"
#include "server/community/SeedArt.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace server {

namespace {

struct SampleUser {
  const char* username;
  const char* fullName;
  const char* shortName;
  bool featured;
};

constexpr SampleUser kUsers[] = {
    {"mira_paints", "Mira Holm", "Mira", true},      {"oskar.lines", "Oskar Lind", "Oskar", true},
    {"juniper", "Juniper Vale", "June", true},       {"tessa_colours", "Tessa Brook", "Tess", false},
    {"ben_doodles", "Ben Marsh", "Ben", false},      {"ada.sketches", "Ada Quill", "Ada", false},
};

// QSaveFile writes to a temporary file and puts it in place on commit, so a failed encode or write
// leaves no half-written PNG at the path.
bool WritePng(const QString& path, const QImage& image) {
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

// Writes the avatar as the profile photo files and answers (original, large, small) paths.
std::optional<QStringList> WritePhoto(const ServerContext& context, const QString& name, quint64 seed) {
  // Anything but full media gets a single 64 pixel avatar for all three files; full media gets 512
  // pixels for the original and the large one, and 256 for the small one.
  const bool quick = context.config.seedMedia != MediaSeed::Full;
  const QImage large = SeedArt::Avatar(name, seed, quick ? 64 : 512);
  const QImage small = quick ? large : SeedArt::Avatar(name, seed, 256);
  // The users' ids are not known yet: the files are named by the rows that store them.
  const QString folder = QStringLiteral("profiles/samples");
  QDir media(context.mediaRoot);
  if (!media.mkpath(folder)) return std::nullopt;
  const QString stem = folder + QLatin1Char('/') + TokenAuth::RandomKey(8);
  const QStringList paths{stem + QStringLiteral(".png"), stem + QStringLiteral("_hd.png"), stem + QStringLiteral("_sd.png")};
  if (!WritePng(media.filePath(paths[0]), large) || !WritePng(media.filePath(paths[1]), large) ||
      !WritePng(media.filePath(paths[2]), small)) {
    // Removes all three paths whichever write failed; removing a file that does not exist does no
    // harm.
    for (const QString& path : paths) QFile::remove(media.filePath(path));
    return std::nullopt;
  }
  return paths;
}

// The seed follows the position in kUsers, 12 for the first user and 17 for the sixth, so
// reordering the table changes the avatars.
quint64 PhotoSeed(qsizetype index) { return quint64(12 + index); }

}  // namespace

qsizetype SeedUsers::Count() { return qsizetype(std::size(kUsers)); }

SeedUsers::Photos SeedUsers::MakePhotos(ServerContext& context, QStringList& written) {
  Photos photos;
  for (qsizetype i = 0; i < Count(); ++i) {
    const SampleUser& sample = kUsers[i];
    const QString username = QString::fromLatin1(sample.username);
    if (const auto existing = context.db.Scalar(QStringLiteral("SELECT id FROM users WHERE username_key = ?"), {username.toLower()}))
      continue;
    // A failed photo only leaves the user out of the map; Ensure then stores empty paths for that
    // user.
    if (const auto photo = WritePhoto(context, QString::fromLatin1(sample.fullName), PhotoSeed(i))) {
      written << *photo;
      photos.insert(username, *photo);
    }
  }
  return photos;
}

// Does not roll back by itself: after nullopt some users may already be inserted, and the caller
// has to end the transaction.
std::optional<QList<qint64>> SeedUsers::Ensure(ServerContext& context, const Photos& photos, QString* error) {
  Database& db = context.db;
  auto fail = [error](const QString& reason) -> std::optional<QList<qint64>> {
    if (error) *error = reason;
    return std::nullopt;
  };
  QList<qint64> ids;
  QList<qint64> created;
  const qint64 now = Timestamps::Now();
  for (const SampleUser& sample : kUsers) {
    const QString username = QString::fromLatin1(sample.username);
    if (const auto existing = db.Scalar(QStringLiteral("SELECT id FROM users WHERE username_key = ?"), {username.toLower()})) {
      // Existing users keep their place in the list, so an index means the same sample user on a
      // later run.
      ids.append(existing->toLongLong());
      continue;
    }
    const QString email = username + QStringLiteral("@sample.plumvale.invalid");
    // The fallback needs its three entries because photo[0] to photo[2] are read below without a
    // check. The order is original, large, small, as WritePhoto answers it.
    const QStringList photo = photos.value(username, {QString(), QString(), QString()});
    // "!" is no hash the password check accepts, so the account cannot be signed in to.
    const auto id = db.Insert(QStringLiteral("INSERT INTO users (username, username_key, email, email_key, password_hash, "
                                             "full_name, short_name, is_feature, created_at, photo_original, photo_hd, "
                                             "photo_sd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              {username, username.toLower(), email, email.toLower(), QStringLiteral("!"),
                               QString::fromLatin1(sample.fullName), QString::fromLatin1(sample.shortName),
                               sample.featured ? 1 : 0, now - 40 * 86400, photo[0], photo[1], photo[2]});
    if (!id) return fail(QStringLiteral("Cannot store the sample user %1").arg(username));
    ids.append(*id);
    created.append(*id);
  }
  // New sample users follow the next two in the list, so profiles show followers at once.
  for (qsizetype i = 0; i < ids.size(); ++i) {
    // Users found in the database are skipped, so a later run does not insert their follows a
    // second time.
    if (!created.contains(ids[i])) continue;
    for (qsizetype step = 1; step <= 2; ++step) {
      // The index wraps round the list: with six users, the last one (index 5) follows indexes 0
      // and 1. With six ids, neither step leads back to the user itself.
      const qint64 followed = ids[(i + step) % ids.size()];
      if (!db.Run(QStringLiteral("INSERT INTO follows (follower_id, followed_id, created_at) VALUES (?, ?, ?)"),
                  {ids[i], followed, now - 30 * 86400}))
        return fail(QStringLiteral("Cannot store the sample follows."));
    }
  }
  return ids;
}

}  // namespace server

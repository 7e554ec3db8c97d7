/*
 * Colours a few catalogue pictures and publishes them as the sample users' artworks, with likes.
 * The slow part, drawing and writing files, is done before the batch opens its transaction; the
 * rows and likes follow inside it. Once the batch exists, a failure goes through it, so files and
 * rows are undone together. A gallery with any image, a catalogue without pictures or seeding
 * turned off counts as success and changes nothing.
 */
#include "server/gallery/GallerySeeder.h"

#include "server/common/Timestamps.h"
#include "server/community/ArtworkFiles.h"
#include "server/community/SeedArt.h"
#include "server/community/SeedBatch.h"
#include "server/gallery/GalleryStore.h"

namespace server {

bool GallerySeeder::SeedIfEmpty(ServerContext& context, QString* error) {
  if (context.config.seedSource == SeedSource::None) return true;
  Database& db = context.db;
  const auto existing = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM gallery_images"));
  if (!existing) {
    if (error) *error = QStringLiteral("Cannot read the gallery.");
    return false;
  }
  if (existing->toLongLong() > 0) return true;
  const bool quick = context.config.seedMedia != MediaSeed::Full;
  const QList<ArtSource> pictures = SeedArt::CataloguePictures(context, quick ? 8 : 14);
  if (pictures.isEmpty()) return true;

  SeedBatch batch(context, QStringLiteral("the gallery"), error);
  batch.MakeUserPhotos();
  struct Artwork {
    qsizetype picture;
    QString stem;
  };
  QList<Artwork> artworks;
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const QImage art = SeedArt::Colour(context, pictures[i], quint64(101 + i), quick ? 256 : 1024);
    // A picture that cannot be coloured is skipped, so each artwork keeps its catalogue index to
    // find its picture again later.
    if (art.isNull()) continue;
    // The publishers' ids are not known yet: the files are named by the rows that store them.
    const auto stem = ArtworkFiles::Write(context, QStringLiteral("gallery/samples"), art);
    if (!stem) return batch.Fail(QStringLiteral("Cannot write the sample artwork %1").arg(pictures[i].name));
    batch.Wrote(*stem);
    artworks.append({i, *stem});
  }

  const auto users = batch.Begin();
  if (!users) return false;
  GalleryStore store(context);
  // Publishing times count back from this one moment: with 14 pictures, index 0 is dated 70 hours
  // ago and index 13 five hours ago.
  const qint64 now = Timestamps::Now();
  for (const Artwork& artwork : std::as_const(artworks)) {
    const qsizetype i = artwork.picture;
    // Artworks are dealt out to the users in turn: with six users, index 7 goes to the second one.
    const qint64 userId = (*users)[i % users->size()];
    // Newest last in the list, a few hours apart, so "recent" and "popular" differ.
    const auto id = store.Publish(userId, pictures[i].id, artwork.stem, now - (pictures.size() - i) * 5 * 3600);
    if (!id) return batch.Fail(QStringLiteral("Cannot store the sample artwork %1").arg(pictures[i].name));
    // Gives 0 to 8 likes in a scattered order: indexes 0 to 3 get 3, 8, 4 and 0.
    const int likes = int((i * 5 + 3) % 9);
    for (int k = 0; k < likes; ++k) {
      // SetLike ignores a repeated liker, so each like needs its own. With six users, 8 likes come
      // from those six plus "sample:6" and "sample:7".
      const QString liker = k < users->size() ? GalleryStore::UserLiker((*users)[k]) : QStringLiteral("sample:%1").arg(k);
      if (!store.SetLike(*id, liker, true)) return batch.Fail(QStringLiteral("Cannot store the sample likes."));
    }
  }
  return batch.Commit();
}

}  // namespace server

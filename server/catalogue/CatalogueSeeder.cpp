/*
 * Gives a server whose category table is empty a first set of categories and pictures. SeedIfEmpty
 * checks the settings and the stored count, clears leftover folders, lets Load produce the picture
 * files and passes the result to Import. Import stores the rows in one transaction while IntoMedia
 * brings each file under the media folder and notes what it added in a PlacedFiles. Rows and files
 * are thus undone together: a failure rolls the transaction back and removes the noted files.
 */
#include "server/catalogue/CatalogueSeeder.h"

#include "server/catalogue/GeneratedCatalogue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#ifdef PLUMVALE_SERVER_HAS_CONTENT
#include "content/SampleCatalogue.h"
#endif

namespace server {

namespace {

constexpr int kDefaultGeneratedPictures = 8;
constexpr int kDefaultGeneratedSize = 512;
// The newest pictures of each category carry the "new" badge and fill the new-pictures row.
constexpr int kNewPerCategory = 2;
const QString kImportFolder = QStringLiteral("catalogue");

// A hard link costs neither time nor disk; across file systems (or where there are none) it is a copy.
bool LinkOrCopy(const QString& from, const QString& to) {
#ifdef Q_OS_UNIX
  // Any failure here, not just a different file system, falls through to the copy, whose result
  // decides.
  if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
#endif
  return QFile::copy(from, to);
}

// What one import put into the media folder, so that an import that does not complete takes it out again.
struct PlacedFiles {
  // Holds just the targets this import linked or copied. Files that already lay in the media
  // folder are not listed, so undoing an import leaves them alone.
  QStringList files;
  // A folder is listed only if the import had to create it, because Remove deletes it with all its
  // contents.
  QStringList folders;

  void Remove() const {
    for (const QString& file : files) QFile::remove(file);
    for (const QString& folder : folders) QDir(folder).removeRecursively();
  }
};

// Path of `file` relative to the media folder, linking or copying it into `folder` when it lies elsewhere.
std::optional<QString> IntoMedia(const ServerContext& context, const QString& file, const QString& folder,
                                 PlacedFiles& placed, QString* error) {
  const QFileInfo info(file);
  // The canonical path is empty for a file that does not exist, and it has symbolic links
  // resolved, so the prefix test below compares real locations. That test needs mediaRoot in the
  // same canonical form, without a trailing slash.
  const QString canonical = info.canonicalFilePath();
  if (canonical.isEmpty()) {
    if (error) *error = QStringLiteral("Catalogue file %1 does not exist").arg(file);
    return std::nullopt;
  }
  // With mediaRoot /srv/media, the file /srv/media/catalogue/sample/a.png is used in place as
  // catalogue/sample/a.png. The added slash keeps a neighbour such as /srv/media2 from matching.
  if (canonical.startsWith(context.mediaRoot + QLatin1Char('/')))
    return canonical.mid(context.mediaRoot.size() + 1);
  // Just the file name is kept, so the files of one category need distinct names.
  const QString relative = folder + QLatin1Char('/') + info.fileName();
  const QString target = QDir(context.mediaRoot).filePath(relative);
  const QString targetFolder = QFileInfo(target).absolutePath();
  if (!QFileInfo::exists(targetFolder)) {
    if (!QDir().mkpath(targetFolder)) {
      if (error) *error = QStringLiteral("Cannot create %1 in the media folder").arg(folder);
      return std::nullopt;
    }
    placed.folders << targetFolder;
  }
  // Neither a hard link nor QFile::copy replaces an existing file, so an old target has to go
  // first. The result is ignored because usually there is nothing to remove.
  QFile::remove(target);
  if (!LinkOrCopy(canonical, target)) {
    if (error) *error = QStringLiteral("Cannot copy %1 into the media folder").arg(file);
    return std::nullopt;
  }
  placed.files << target;
  return relative;
}

}  // namespace

QString CatalogueSeeder::DefaultPreparedFolder() {
  // Resolved from the program's own folder, so the working directory at start-up does not matter.
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/plumvale/catalogue"));
}

std::optional<QList<SeedCategory>> CatalogueSeeder::Load(ServerContext& context, QString* error) {
  const ServerConfig& config = context.config;
  // Lies inside the media folder, so IntoMedia refers to these files without a second copy. The
  // name is not a number, so RemoveUnreferencedImports passes it over.
  const QString dir = QDir(context.mediaRoot).filePath(QStringLiteral("catalogue/sample"));
#ifdef PLUMVALE_SERVER_HAS_CONTENT
  // Without the content library this branch is not built, and SampleContent falls through to the
  // generated set below.
  if (config.seedSource == SeedSource::SampleContent) {
    content::CatalogueOptions options;
    // Zero or less means "not set" and keeps the library's own default, here and for the picture
    // count.
    if (config.seedImageSize > 0) options.edge = config.seedImageSize;
    if (config.seedPicturesPerCategory > 0) {
      options.picturesPerCategory = config.seedPicturesPerCategory;
      options.freePictures = config.seedPicturesPerCategory;
    }
    // The copy made at build time saves generating on a first start; any other size is made here.
    const QString prepared = config.preparedCatalogue.isEmpty() ? DefaultPreparedFolder() : config.preparedCatalogue;
    auto sample = content::ReadSampleCatalogue(prepared, options);
    if (!sample) sample = content::EnsureSampleCatalogue(dir, error, options);
    if (!sample) return std::nullopt;
    QList<SeedCategory> categories;
    for (const auto& category : *sample) {
      SeedCategory seed{category.name, category.position, {}};
      for (const auto& picture : category.pictures)
        seed.pictures.append({picture.name, picture.lineArtPath, picture.regionMapPath, picture.thumbnailPath});
      categories.append(seed);
    }
    return categories;
  }
#endif
  const int count = config.seedPicturesPerCategory > 0 ? config.seedPicturesPerCategory : kDefaultGeneratedPictures;
  const int size = config.seedImageSize > 0 ? config.seedImageSize : kDefaultGeneratedSize;
  return GeneratedCatalogue::Make(dir, count, size, error);
}

void CatalogueSeeder::RemoveUnreferencedImports(const ServerContext& context) {
  // With no category stored, a numbered folder can only be what an interrupted import left.
  static const QRegularExpression numbered(QStringLiteral("^[0-9]+$"));
  const QDir folder(QDir(context.mediaRoot).filePath(kImportFolder));
  for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (numbered.match(name).hasMatch()) QDir(folder.filePath(name)).removeRecursively();
}

bool CatalogueSeeder::SeedIfEmpty(ServerContext& context, QString* error) {
  if (context.config.seedSource == SeedSource::None) return true;
  // A count that cannot be read is an error, not an empty catalogue; treating it as zero could
  // import on top of existing rows.
  const auto existing = context.db.Scalar(QStringLiteral("SELECT COUNT(*) FROM categories"));
  if (!existing) {
    if (error) *error = QStringLiteral("Cannot read the catalogue.");
    return false;
  }
  if (existing->toLongLong() > 0) return true;
  // Must stay behind the count check: once categories are stored, the numbered folders hold files
  // that picture rows point to.
  RemoveUnreferencedImports(context);
  const auto categories = Load(context, error);
  return categories && Import(context, *categories, error);
}

bool CatalogueSeeder::Import(ServerContext& context, const QList<SeedCategory>& categories, QString* error) {
  Database& db = context.db;
  // The total sets the clock back far enough that no picture is dated in the future: with 3
  // pictures at second 1000, the stamp starts at 997 and the rows get 998, 999 and 1000.
  qint64 total = 0;
  for (const SeedCategory& category : categories) total += category.pictures.size();
  // Creation times one second apart keep "newest first" stable and in import order.
  qint64 stamp = QDateTime::currentSecsSinceEpoch() - total;
  if (!db.Begin()) {
    if (error) *error = QStringLiteral("Cannot start the catalogue import.");
    return false;
  }
  PlacedFiles placed;
  // Shared way out for failures after Begin. A message already set, such as the one from
  // IntoMedia, is more exact than `reason` and is kept, so `error` should be empty on entry.
  auto fail = [&](const QString& reason) {
    db.Rollback();
    placed.Remove();
    if (error && error->isEmpty()) *error = reason;
    return false;
  };
  for (const SeedCategory& category : categories) {
    const auto categoryId = db.Insert(QStringLiteral("INSERT INTO categories (name, position) VALUES (?, ?)"),
                                      {category.name, category.position});
    if (!categoryId) return fail(QStringLiteral("Cannot store category %1").arg(category.name));
    // The folder is named by the row id, which is why the category is inserted before its files
    // are placed.
    const QString folder = QStringLiteral("%1/%2").arg(kImportFolder).arg(*categoryId);
    for (qsizetype i = 0; i < category.pictures.size(); ++i) {
      const SeedPicture& picture = category.pictures[i];
      // Each step runs only if the one before it succeeded, so testing `preview` alone covers all
      // three files.
      const auto outline = IntoMedia(context, picture.lineArtPath, folder, placed, error);
      const auto region = outline ? IntoMedia(context, picture.regionMapPath, folder, placed, error) : std::nullopt;
      const auto preview = region ? IntoMedia(context, picture.thumbnailPath, folder, placed, error) : std::nullopt;
      if (!preview) return fail(QStringLiteral("Cannot import picture %1").arg(picture.name));
      // Of 8 pictures, indexes 6 and 7 are new. With a single picture the bound is 1 - 2 = -1, so
      // it is new too; this relies on the sizes being signed.
      const bool isNew = i >= category.pictures.size() - kNewPerCategory;
      if (!db.Insert(QStringLiteral("INSERT INTO pictures (category_id, name, outline_path, region_path, preview_path, "
                                    "is_new, views, created_at) VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
                     {*categoryId, picture.name, *outline, *region, *preview, isNew ? 1 : 0, ++stamp}))
        return fail(QStringLiteral("Cannot store picture %1").arg(picture.name));
    }
  }
  if (!db.Commit()) return fail(QStringLiteral("Cannot finish the catalogue import."));
  // Cleared only after the commit, so that answers cached while the catalogue was empty are not
  // served any longer.
  context.cache.Clear();
  return true;
}

}  // namespace server

/*
 * Makes a folder of sample pictures grouped in categories and reuses it on later calls. The
 * manifest on disk is tried first; if it does not fit, a list of jobs is planned, threads draw
 * each picture, map its areas and save three PNG files, and the manifest is written at the end.
 * The job list is shared: workers claim entries through an atomic counter and store results by
 * index, so the categories follow the plan and not the order of finishing.
 */
#include "content/SampleCatalogue.h"

#include "content/ArtworkPreviews.h"
#include "content/ImageFiles.h"
#include "content/LineArtGenerator.h"
#include "content/RegionMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace content {

namespace {

// Bumped whenever the generator changes its pictures, so an old catalogue is made again instead of reused.
constexpr int kCatalogueVersion = 4;
const QString kManifest = QStringLiteral("catalogue.json");

// One picture to make. category indexes categoryNames, with 0 for FREE, and stem stays empty until
// a worker has drawn the picture, because it contains the picture's name.
struct Job {
    int category = 0;
    MotifFamily family = MotifFamily::Mandala;
    quint64 seed = 0;
    QString folder;  // relative to the catalogue folder
    QString stem;
};

// Turns a name into a file name part: "Cats & Dogs!" becomes "cats-dogs-" and then "cats-dogs". A
// name without any a-z or 0-9 would end up empty, hence the fallback.
QString Slug(const QString& text) {
    QString slug = text.toLower();
    slug.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    while (slug.startsWith('-')) slug.remove(0, 1);
    while (slug.endsWith('-')) slug.chop(1);
    return slug.isEmpty() ? QStringLiteral("picture") : slug;
}

// What must match for a stored catalogue to be reused. threads and progress are left out because
// they only affect how the work is run, so changing them forces no rebuild.
QJsonObject OptionsJson(const CatalogueOptions& o) {
    return {{"version", kCatalogueVersion},
            {"edge", o.edge},
            {"picturesPerCategory", o.picturesPerCategory},
            {"freePictures", o.freePictures}};
}

// The finished catalogue, or nothing when the manifest is missing, from another version or options, or names a
// file that is gone (a half-deleted folder is made again rather than served broken).
std::optional<QList<CatalogueCategory>> ReadManifest(const QDir& dir, const CatalogueOptions& options) {
    QFile file(dir.filePath(kManifest));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Broken JSON gives an empty object here, which cannot equal the four options compared next,
    // so a damaged manifest counts as none.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value("options").toObject() != OptionsJson(options)) return std::nullopt;
    QList<CatalogueCategory> categories;
    for (const QJsonValue& c : root.value("categories").toArray()) {
        CatalogueCategory category;
        category.name = c["name"].toString();
        category.position = c["position"].toInt();
        for (const QJsonValue& p : c["pictures"].toArray()) {
            CataloguePicture picture;
            picture.name = p["name"].toString();
            picture.lineArtPath = dir.filePath(p["lineArt"].toString());
            picture.regionMapPath = dir.filePath(p["regionMap"].toString());
            picture.thumbnailPath = dir.filePath(p["thumbnail"].toString());
            for (const QString& path : {picture.lineArtPath, picture.regionMapPath, picture.thumbnailPath})
                if (!QFileInfo(path).isFile()) return std::nullopt;
            category.pictures << picture;
        }
        categories << category;
    }
    // A run writes FREE first even when it has no free pictures, so a manifest that starts
    // otherwise is not accepted.
    if (categories.isEmpty() || categories.first().name != QLatin1String("FREE")) return std::nullopt;
    return categories;
}

}  // namespace

std::optional<QList<CatalogueCategory>> ReadSampleCatalogue(const QString& dir, const CatalogueOptions& options) {
    return ReadManifest(QDir(QFileInfo(dir).absoluteFilePath()), options);
}

std::optional<QList<CatalogueCategory>> EnsureSampleCatalogue(const QString& dir, QString* error) {
    return EnsureSampleCatalogue(dir, error, CatalogueOptions{});
}

std::optional<QList<CatalogueCategory>> EnsureSampleCatalogue(const QString& dirPath, QString* error,
                                                              const CatalogueOptions& options) {
    if (options.edge < 16 || options.picturesPerCategory < 0 || options.freePictures < 0) {
        if (error) *error = QStringLiteral("Invalid catalogue options");
        return std::nullopt;
    }
    if (!QDir().mkpath(dirPath)) {
        if (error) *error = QStringLiteral("Cannot create the catalogue folder %1").arg(dirPath);
        return std::nullopt;
    }
    const QDir dir(QFileInfo(dirPath).absoluteFilePath());
    if (auto existing = ReadManifest(dir, options)) return existing;

    // The plan: "FREE" first with a mix of every family, then one category per family.
    const QList<MotifFamily> families = AllMotifFamilies();
    QStringList categoryNames{QStringLiteral("FREE")};
    std::vector<Job> jobs;
    // With 4 families and 10 pictures per category, k = 5 gives families[1] and seed 10 + 5 / 4 =
    // 11, while the family categories use seeds 0 to 9.
    for (int k = 0; k < options.freePictures; ++k) {
        // Seeds after the family categories' own, so FREE pictures are not copies of theirs.
        jobs.push_back({0, families[k % families.size()], quint64(options.picturesPerCategory + k / families.size()),
                        QStringLiteral("free"), {}});
    }
    for (int f = 0; f < families.size(); ++f) {
        categoryNames << MotifFamilyName(families[f]);
        for (int k = 0; k < options.picturesPerCategory; ++k)
            jobs.push_back({f + 1, families[f], quint64(k), Slug(MotifFamilyName(families[f])), {}});
    }

    // Sized up front so that each worker writes only to the index it claimed; nothing is
    // reallocated and no lock is needed.
    std::vector<QString> names(jobs.size());
    std::vector<QString> failures(jobs.size());
    std::atomic<std::size_t> next{0};
    std::mutex progressLock;
    int done = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            const LineArt art = GenerateLineArt(job.family, job.seed, options.edge);
            names[i] = art.name;
            // The index in the whole plan, padded to three digits, keeps files apart when pictures
            // share a name: job 7 named "Round Star" in FREE becomes "free/007-round-star".
            job.stem = QStringLiteral("%1/%2-%3").arg(job.folder).arg(i, 3, 10, QLatin1Char('0')).arg(Slug(art.name));
            QString why;
            RegionMapOptions regionOptions;
            regionOptions.canvasEdge = options.edge;
            const auto map = BuildRegionMap(art.image, &why, regionOptions);
            // The chain stops at the first failure, so an empty map is not dereferenced and later
            // steps cannot overwrite the message in why.
            const bool ok = map && SavePng(art.image, dir.filePath(job.stem + ".png"), &why) &&
                            SavePng(map->image, dir.filePath(job.stem + "-regions.png"), &why) &&
                            SavePng(MakeThumbnail(art.image), dir.filePath(job.stem + "-thumb.png"), &why);
            if (!ok) failures[i] = why.isEmpty() ? QStringLiteral("could not make %1").arg(art.name) : why;
            if (options.progress) {
                // progress is called from the worker threads, but one at a time; counting under
                // the same lock makes the numbers arrive in order. Failed pictures count too.
                const std::lock_guard<std::mutex> hold(progressLock);
                options.progress(++done, int(jobs.size()));
            }
        }
    };
    const int threads = options.threads > 0 ? options.threads : std::max(1, QThread::idealThreadCount());
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well: 8 threads and 3 jobs give 2 extra
    // threads, and no jobs give none.
    for (int t = 1; t < std::min<int>(threads, int(jobs.size())); ++t) pool.emplace_back(work);
    work();
    // names, failures and the stems may be read only after every worker has been joined.
    for (std::thread& t : pool) t.join();
    // Reports the first failure in plan order, not in time. Returning here skips the manifest
    // write, while pictures already saved stay on disk.
    for (const QString& failure : failures) {
        if (!failure.isEmpty()) {
            if (error) *error = failure;
            return std::nullopt;
        }
    }

    QList<CatalogueCategory> categories;
    QJsonArray categoriesJson;
    for (int c = 0; c < categoryNames.size(); ++c) {
        CatalogueCategory category{categoryNames[c], c, {}};
        QJsonArray picturesJson;
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i].category != c) continue;
            const QString stem = jobs[i].stem;
            category.pictures << CataloguePicture{names[i], dir.filePath(stem + ".png"),
                                                  dir.filePath(stem + "-regions.png"), dir.filePath(stem + "-thumb.png")};
            // Paths are stored relative to the folder and ReadManifest joins them to the folder it
            // is given, so a catalogue can be moved as a whole.
            picturesJson.append(QJsonObject{{"name", names[i]},
                                            {"lineArt", stem + ".png"},
                                            {"regionMap", stem + "-regions.png"},
                                            {"thumbnail", stem + "-thumb.png"}});
        }
        categories << category;
        categoriesJson.append(QJsonObject{{"name", category.name}, {"position", c}, {"pictures", picturesJson}});
    }
    // The manifest is written last: its presence is what marks the catalogue complete.
    const QJsonObject manifest{{"options", OptionsJson(options)}, {"categories", categoriesJson}};
    if (!SaveBytes(QJsonDocument(manifest).toJson(QJsonDocument::Indented), dir.filePath(kManifest), error))
        return std::nullopt;
    return categories;
}

}  // namespace content

#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The sample catalogue: generated line art, region maps and thumbnails by category, made once in a data folder and
// reused from there on later runs.
namespace content {

struct CataloguePicture {
    QString name;
    QString lineArtPath;    // absolute paths of PNG files
    QString regionMapPath;
    QString thumbnailPath;
};

struct CatalogueCategory {
    QString name;
    int position = 0;
    QList<CataloguePicture> pictures;
};

struct CatalogueOptions {
    int edge = 2048;                // line art and region map size
    int picturesPerCategory = 24;   // in every motif category
    // In "FREE", a mix of the families. The menu opens that row at once; its thumbnails start with its first button,
    // so a row as long as the others still shows thumbnails at once.
    int freePictures = 24;
    int threads = 0;                // 0: one per core; 1 generates on the calling thread only
    // Told after each picture made, from the worker that made it (one call at a time).
    std::function<void(int done, int total)> progress;
};

// Generates the sample catalogue under dir, or reuses it when a previous run completed it; categories in menu
// order, the first named "FREE". Returns std::nullopt and sets *error on failure.
std::optional<QList<CatalogueCategory>> EnsureSampleCatalogue(const QString& dir, QString* error);
std::optional<QList<CatalogueCategory>> EnsureSampleCatalogue(const QString& dir, QString* error,
                                                              const CatalogueOptions& options);
// The catalogue a complete run left under dir with the same options, making nothing (dir may be read-only, for
// example a catalogue prepared at build time); std::nullopt when there is none or a file it names is gone.
std::optional<QList<CatalogueCategory>> ReadSampleCatalogue(const QString& dir, const CatalogueOptions& options);

}  // namespace content

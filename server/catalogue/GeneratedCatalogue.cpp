/*
 * Draws simple ring pictures and writes each as three PNG files. Make walks a fixed list of
 * category names and calls DrawPicture with a running index, which alone decides the pattern.
 * DrawPicture first gives each pixel a region number through RegionAt, then derives line art,
 * region map and thumbnail from that one table, so lines and areas match exactly. The same
 * arguments give the same pictures.
 */
#include "server/catalogue/GeneratedCatalogue.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <cmath>

namespace server {

namespace {

// Region of a pixel: the grid cell it lies in and the ring around that cell's centre.
int RegionAt(int x, int y, int size, int cells, int rings) {
  const double cell = double(size) / cells;
  // The clamp keeps a rounding error at the right or lower edge from naming a cell outside the
  // grid.
  const int cx = std::min(cells - 1, int(x / cell));
  const int cy = std::min(cells - 1, int(y / cell));
  const double dx = x - (cx + 0.5) * cell;
  const double dy = y - (cy + 0.5) * cell;
  // Scaled so that 1.0 is the middle of a cell's side; corners reach about 1.41.
  const double radius = std::sqrt(dx * dx + dy * dy) / (cell * 0.5);
  // Rings are numbered from 0 at the centre, and everything beyond the outermost one shares the
  // number `rings`. Each cell therefore takes rings + 1 numbers: with 2 cells a side and 3 rings,
  // the second cell has regions 4 to 7.
  const int ring = std::min(rings, int(radius * rings));
  return (cy * cells + cx) * (rings + 1) + ring;
}

// Region 9 gives (24 + 29, 24 + 29, 60) = (53, 53, 60). Colours repeat after 8 * 8 * 6 = 384
// regions; the largest pattern drawn here, 3 by 3 cells with 4 rings, has 45.
QRgb RegionColour(int region) {
  // Distinct for the few hundred regions a picture can have; never black, which marks lines.
  return qRgb(24 + (region % 8) * 29, 24 + ((region / 8) % 8) * 29, 60 + ((region / 64) % 6) * 38);
}

bool DrawPicture(int index, int size, const QString& base, SeedPicture* out, QString* error) {
  // Index 4 gives 2 cells a side and 3 rings; the patterns repeat after nine pictures.
  const int cells = 1 + index % 3;
  const int rings = 2 + (index / 3) % 3;
  const int thickness = std::max(1, size / 160);
  // Filled completely before drawing, because the line test looks at pixels to the right and below
  // that the loop has not reached yet.
  QList<int> regions(size * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) regions[y * size + x] = RegionAt(x, y, size, cells, rings);

  QImage lineArt(size, size, QImage::Format_ARGB32);
  lineArt.fill(Qt::transparent);
  QImage regionMap(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int here = regions[y * size + x];
      // The outer frame is always line, which closes the regions that touch the border.
      bool line = x < thickness || y < thickness || x >= size - thickness || y >= size - thickness;
      // Looking only right and down puts the line on one side of a boundary; looking in all four
      // directions would double its width.
      for (int d = 1; d <= thickness && !line; ++d) {
        if (x + d < size && regions[y * size + x + d] != here) line = true;
        if (y + d < size && regions[(y + d) * size + x] != here) line = true;
      }
      if (line) lineArt.setPixel(x, y, qRgba(0, 0, 0, 255));
      regionMap.setPixel(x, y, line ? qRgb(0, 0, 0) : RegionColour(here));
    }
  }
  // This format has no transparency, so the lines are painted again on white before scaling.
  QImage thumbnail(size, size, QImage::Format_RGB32);
  thumbnail.fill(Qt::white);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (qAlpha(lineArt.pixel(x, y)) > 0) thumbnail.setPixel(x, y, qRgb(0, 0, 0));
  thumbnail = thumbnail.scaled(std::max(32, size / 2), std::max(32, size / 2), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);

  out->lineArtPath = base + QStringLiteral("_outline.png");
  out->regionMapPath = base + QStringLiteral("_region.png");
  out->thumbnailPath = base + QStringLiteral("_preview.png");
  if (!lineArt.save(out->lineArtPath, "PNG") || !regionMap.save(out->regionMapPath, "PNG") ||
      !thumbnail.save(out->thumbnailPath, "PNG")) {
    if (error) *error = QStringLiteral("Cannot write the generated pictures in %1").arg(base);
    return false;
  }
  return true;
}

}  // namespace

std::optional<QList<SeedCategory>> GeneratedCatalogue::Make(const QString& dir, int picturesPerCategory,
                                                            int size, QString* error) {
  if (!QDir().mkpath(dir)) {
    if (error) *error = QStringLiteral("Cannot create %1").arg(dir);
    return std::nullopt;
  }
  const QStringList names = {QStringLiteral("FREE"), QStringLiteral("Animals"), QStringLiteral("Flowers"),
                             QStringLiteral("Mandalas")};
  QList<SeedCategory> categories;
  // Runs on across categories, so file names do not clash: with 8 pictures each, the second
  // category starts at picture_8.
  int index = 0;
  for (int c = 0; c < names.size(); ++c) {
    SeedCategory category{names[c], c, {}};
    for (int p = 0; p < picturesPerCategory; ++p, ++index) {
      SeedPicture picture;
      picture.name = QStringLiteral("%1 %2").arg(names[c]).arg(p + 1);
      if (!DrawPicture(index, size, QDir(dir).filePath(QStringLiteral("picture_%1").arg(index)), &picture, error))
        return std::nullopt;
      category.pictures.append(picture);
    }
    categories.append(category);
  }
  return categories;
}

}  // namespace server

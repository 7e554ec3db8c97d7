/*
 * Turns catalogue rows and seed numbers into the images the seeders store. A picture comes from
 * two files under the media folder, its line art and its region map, which are brought to one size
 * before they are coloured. The seed picks the colours, and a flat tint stands in where the
 * content library is not built in. Nothing here writes a file or a row; that is left to the
 * caller.
 */
#include "server/community/SeedArt.h"

#include <QColor>
#include <QDir>
#include <QPainter>

#ifdef PLUMVALE_SERVER_HAS_CONTENT
#include "content/PaletteAssets.h"
#include "content/PromoArt.h"
#include "content/ArtworkPreviews.h"
#endif

namespace server {

namespace {

// The hue moves 47 degrees per seed, so neighbouring seeds look different: seed 101 gives hue 67
// and saturation 151, seed 102 gives hue 114 and saturation 152.
QColor SeedColour(quint64 seed) {
  return QColor::fromHsv(int((seed * 47) % 360), 110 + int(seed % 60), 220);
}

}  // namespace

// The rank is the number of pictures in the same category with a smaller id, so the first picture
// of each category comes before any second one. A failed query gives an empty list, just as an
// empty catalogue does.
QList<ArtSource> SeedArt::CataloguePictures(ServerContext& context, int limit) {
  // Round-robin over the categories, so a handful of artworks covers every kind of picture.
  auto rows = context.db.Run(QStringLiteral(
      "SELECT p.id, p.category_id, p.name, p.outline_path, p.region_path, p.preview_path, "
      "(SELECT COUNT(*) FROM pictures q WHERE q.category_id = p.category_id AND q.id < p.id) AS rank "
      "FROM pictures p JOIN categories c ON c.id = p.category_id ORDER BY rank, c.position, p.id LIMIT ?"),
      {limit});
  QList<ArtSource> pictures;
  if (!rows) return pictures;
  while (rows->next()) {
    pictures.append({rows->value(0).toLongLong(), rows->value(1).toLongLong(), rows->value(2).toString(),
                     rows->value(3).toString(), rows->value(4).toString(), rows->value(5).toString()});
  }
  return pictures;
}

QImage SeedArt::LineArt(const ServerContext& context, const ArtSource& picture) {
  const QImage image(QDir(context.mediaRoot).filePath(picture.outlinePath));
  if (image.isNull() || !image.hasAlphaChannel()) return image;
  QImage paper(image.size(), QImage::Format_RGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  painter.drawImage(0, 0, image);
  painter.end();
  return paper;
}

QImage SeedArt::Colour(const ServerContext& context, const ArtSource& picture, quint64 seed, int maxEdge) {
  const QDir media(context.mediaRoot);
  QImage lineArt = LineArt(context, picture);
  QImage regions(media.filePath(picture.regionPath));
  if (lineArt.isNull() || regions.isNull()) return {};
  // With a maxEdge of 1024, a map of 2048 by 1536 becomes 1024 by 768; a smaller map is not
  // enlarged.
  if (regions.width() > maxEdge || regions.height() > maxEdge)
    // Region colours must stay exact, so the map is scaled without blending.
    regions = regions.scaled(maxEdge, maxEdge, Qt::KeepAspectRatio, Qt::FastTransformation);
  // The map decides the final size, and the line art is stretched to match it exactly.
  if (lineArt.size() != regions.size())
    lineArt = lineArt.scaled(regions.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
#ifdef PLUMVALE_SERVER_HAS_CONTENT
  const auto palettes = content::SolidPalettes();
  if (!palettes.isEmpty()) {
    QString error;
    const auto coloured =
        content::ColourIt(lineArt, regions, palettes[int(seed % quint64(palettes.size()))].colours, seed, &error);
    // A failed colouring is not reported: its error text is dropped and the plain tint below is
    // used.
    if (coloured) return *coloured;
  }
#endif
  // Without the content library: the line art multiplied over one soft colour.
  QImage out(lineArt.size(), QImage::Format_RGB32);
  out.fill(SeedColour(seed));
  QPainter painter(&out);
  // Multiplying lets white paper take on the tint while black lines stay black.
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  painter.drawImage(0, 0, lineArt);
  return out;
}

QImage SeedArt::Avatar(const QString& name, quint64 seed, int edge) {
#ifdef PLUMVALE_SERVER_HAS_CONTENT
  return content::MakeAvatar(name, seed, edge);
#else
  (void)name;
  QImage out(edge, edge, QImage::Format_RGB32);
  out.fill(SeedColour(seed));
  return out;
#endif
}

QImage SeedArt::Banner(const QString& title, const QString& subtitle, const QString& action, quint64 seed, QSize size) {
#ifdef PLUMVALE_SERVER_HAS_CONTENT
  content::BannerSpec banner;
  banner.title = title;
  banner.subtitle = subtitle;
  banner.action = action;
  banner.seed = seed;
  banner.size = size;
  return content::MakeHouseAdBanner(banner);
#else
  (void)title;
  (void)subtitle;
  (void)action;
  QImage out(size, QImage::Format_RGB32);
  out.fill(SeedColour(seed));
  return out;
#endif
}

}  // namespace server

#pragma once

#include "server/ServerContext.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace server {

// A catalogue picture as the community seeders use it; paths are relative to the media folder.
struct ArtSource {
  qint64 id = 0;
  qint64 categoryId = 0;
  QString name;
  QString outlinePath;
  QString regionPath;
  QString previewPath;
};

// Pictures for the seeded community: catalogue pictures coloured region by region, avatars and
// banners. They come from the content library when it is built in; otherwise plain stand-ins, so
// a server without it still seeds records the app can show.
class SeedArt {
 public:
  // Up to `limit` catalogue pictures spread over the categories, in a stable order.
  static QList<ArtSource> CataloguePictures(ServerContext& context, int limit);
  // The picture's line art on white paper: drawn on a transparent sheet, its clear pixels are
  // transparent black, which reads as black all over wherever the alpha is dropped.
  static QImage LineArt(const ServerContext& context, const ArtSource& picture);
  // The picture with every region filled from a palette chosen by `seed`, at most `maxEdge`
  // pixels on a side; a null image when its files cannot be read.
  static QImage Colour(const ServerContext& context, const ArtSource& picture, quint64 seed, int maxEdge);
  static QImage Avatar(const QString& name, quint64 seed, int edge);
  static QImage Banner(const QString& title, const QString& subtitle, const QString& action, quint64 seed, QSize size);
};

}  // namespace server

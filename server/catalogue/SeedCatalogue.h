#pragma once

#include <QList>
#include <QString>

namespace server {

// A catalogue to import, in the shape the content library delivers: categories in menu order,
// each with its pictures' line art, region map and thumbnail files.
struct SeedPicture {
  QString name;
  QString lineArtPath;
  QString regionMapPath;
  QString thumbnailPath;
};

struct SeedCategory {
  QString name;
  int position = 0;
  QList<SeedPicture> pictures;
};

}  // namespace server

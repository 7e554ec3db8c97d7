#include "server/common/OrphanFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtDebug>

namespace server {

namespace {

// Whether `path` (relative to the media folder) is a name in `named` or a file of such a stem:
// the stem itself plus ".png", or plus a size suffix such as "_256.png" or "_hd.png".
bool Named(const QSet<QString>& named, const QString& path) {
  static const QRegularExpression suffix(QStringLiteral("(_[0-9a-z]+)?\\.png$"));
  if (named.contains(path)) return true;
  const QRegularExpressionMatch match = suffix.match(path);
  if (!match.hasMatch()) return false;
  const QString withoutExtension = path.left(path.size() - 4);
  return named.contains(withoutExtension) || named.contains(path.left(match.capturedStart()));
}

}  // namespace

int OrphanFiles::Remove(const ServerContext& context, std::chrono::seconds minAge) {
  const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-minAge.count());
  const QDir media(context.mediaRoot);
  int removed = 0;
  bool complete = true;
  for (const auto& upload : context.uploadFolders) {
    auto rows = context.db.Run(upload.namesQuery);
    if (!rows) {
      complete = false;
      continue;
    }
    QSet<QString> named;
    while (rows->next())
      if (const QString name = rows->value(0).toString(); !name.isEmpty()) named.insert(name);
    QDirIterator files(media.filePath(upload.folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString absolute = files.next();
      const QFileInfo info = files.fileInfo();
      if (info.lastModified().toUTC() > cutoff) continue;
      const QString path = media.relativeFilePath(absolute);
      if (Named(named, path)) continue;
      if (QFile::remove(absolute)) ++removed;
    }
  }
  if (removed > 0) qInfo("plumvale-server: removed %d upload files that no record names", removed);
  return complete ? removed : -1;
}

}  // namespace server

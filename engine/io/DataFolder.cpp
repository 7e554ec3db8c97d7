/*
 * Works out the data folder anew on each call, from the first source that is not empty. The
 * override is shared between threads, so the mutex guards it while it is set or copied.
 */
#include "engine/io/DataFolder.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace engine {
namespace {

QMutex overrideMutex;
QString overridePath;

}  // namespace

void DataFolder::SetOverride(const QString& path) {
  QMutexLocker lock(&overrideMutex);
  // Made absolute now, so a later change of working directory does not move it.
  overridePath = path.isEmpty() ? QString() : QDir(path).absolutePath();
}

QString DataFolder::Path() {
  QString path;
  {
    QMutexLocker lock(&overrideMutex);
    path = overridePath;
  }
  if (path.isEmpty()) path = qEnvironmentVariable("PLUMVALE_DATA_DIR");
  if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  path = QDir(path).absolutePath();
  // The path is returned even so; the caller meets the failure when it opens a file there.
  if (!QDir().mkpath(path)) qWarning("Data folder %s cannot be created", qPrintable(path));
  return path;
}

QString DataFolder::FilePath(const QString& name) { return QDir(Path()).filePath(name); }

}  // namespace engine

/*
 * Keeps analytics events in a local text file. A worker thread probes whether the log can be
 * written, and its answer is queued to the GUI thread, where it sets `ready`. Until that has
 * happened, LogEvent() refuses events.
 */
#include "engine/platform/LocalAnalytics.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QtConcurrent>

#include "engine/core/Log.h"

namespace engine::platform {

LocalAnalytics::LocalAnalytics(QString dataFolder, QObject* parent) : QObject(parent), folder(std::move(dataFolder)) {}

QString LocalAnalytics::LogPath() const {
  return QDir(folder).filePath(QStringLiteral("analytics.log"));
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // The worker gets copies of the paths and does not touch the object, which may be destroyed
  // meanwhile; the pointer is tested back on the GUI thread, and `done` is not called if the
  // object is gone.
  QPointer<LocalAnalytics> self(this);
  const QString path = LogPath();
  const QString dir = folder;
  (void)QtConcurrent::run([self, path, dir, done] {
    QFile probe(path);
    // The folder must exist before the open, which creates a missing log and keeps the contents of
    // an existing one.
    const bool writable = QDir().mkpath(dir) && probe.open(QIODevice::Append);
    const DependencyStatus status = writable ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    // The answer goes back to the GUI thread, where everything else of the app runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, status, done] {
          if (!self) return;
          self->ready = status == DependencyStatus::Available;
          if (done) done(status);
        },
        Qt::QueuedConnection);
  });
}

bool LocalAnalytics::LogEvent(const QString& name) {
  // One letter plus up to 39 more characters: names of 1 to 40, without spaces or line breaks that
  // would upset the line format.
  static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,39}$"));
  if (!ready || !valid.match(name).hasMatch()) return false;
  QFile file(LogPath());
  if (!file.open(QIODevice::Append | QIODevice::Text)) {
    Log::Warning(QStringLiteral("analytics log %1: %2").arg(LogPath(), file.errorString()));
    return false;
  }
  const QByteArray line = (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + ' ' + name + '\n').toUtf8();
  return file.write(line) == line.size();
}

}  // namespace engine::platform

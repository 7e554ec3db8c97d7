/*
 * Every line ends in Write, which puts the level's prefix before it, prints it to stderr and
 * appends it to each registered capture. Captures register themselves while they exist, and Qt's
 * messages join the same path once the handler is installed. One mutex guards both the list of
 * captures and their lines.
 */
#include "engine/core/Log.h"

#include <QMutex>
#include <QtGlobal>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

QMutex& Lock() {
  static QMutex mutex;
  return mutex;
}

std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Info:
      return "";
    case Log::Level::Warning:
      return "warning: ";
    case Log::Level::Error:
      return "error: ";
  }
  return "";
}

void QtHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  Log::Level level = Log::Level::Info;
  if (type == QtWarningMsg) level = Log::Level::Warning;
  if (type == QtCriticalMsg || type == QtFatalMsg) level = Log::Level::Error;
  Log::Write(level, message);
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

void Log::Info(const QString& line) {
  Write(Level::Info, line);
}
void Log::Warning(const QString& line) {
  Write(Level::Warning, line);
}
void Log::Error(const QString& line) {
  Write(Level::Error, line);
}

void Log::Write(Level level, const QString& line) {
  // The mutex is not recursive, so nothing called while it is held may log a line itself.
  QMutexLocker locker(&Lock());
  const QByteArray text = (QString::fromLatin1(Prefix(level)) + line).toLocal8Bit();
  std::fprintf(stderr, "%s\n", text.constData());
  for (LogCapture* capture : Captures()) capture->lines.append(QString::fromLatin1(Prefix(level)) + line);
}

void Log::InstallQtHandler() {
  qInstallMessageHandler(QtHandler);
}

LogCapture::LogCapture() {
  QMutexLocker locker(&Lock());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  QMutexLocker locker(&Lock());
  // Erased by address, so captures may end in an order other than the one they began in.
  std::erase(Captures(), this);
}

QStringList LogCapture::Lines() const {
  QMutexLocker locker(&Lock());
  return lines;
}

bool LogCapture::Contains(const QString& fragment) const {
  // Searches a copy: Lines() takes the lock itself, so holding it here as well would deadlock.
  const QStringList all = Lines();
  for (const QString& line : all)
    if (line.contains(fragment)) return true;
  return false;
}

void LogCapture::Clear() {
  QMutexLocker locker(&Lock());
  lines.clear();
}

}  // namespace engine

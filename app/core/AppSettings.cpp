/*
 * Completes backend addresses and reads the settings record from disk. Load only returns a record;
 * Current changes when that record is passed to Set, which overwrites the one static copy.
 */
#include "app/core/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "engine/json/JsonReader.h"

namespace app {

QString AppSettings::Resolve(const QString& address) const {
  if (!address.startsWith(QLatin1Char('/'))) return address;
  QString base = baseUrl;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + address;
}

AppSettings& AppSettings::Current() {
  static AppSettings current;
  return current;
}

void AppSettings::Set(const AppSettings& settings) { Current() = settings; }

QString AppSettings::DefaultFilePath() {
  const QString fromEnvironment = qEnvironmentVariable("PLUMVALE_CONFIG");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("Plumvale/plumvale.json"));
}

AppSettings AppSettings::Load(const QString& path, QString* error) {
  AppSettings settings;
  QFile file(path);
  if (!file.exists()) return settings;
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return settings;
  }
  QString reason;
  // Parsed into a second record, so a file that fails halfway leaves none of its values in the
  // defaults returned.
  AppSettings read;
  if (!engine::JsonReader::ReadInto(file.readAll(), read, &reason)) {
    if (error) *error = QStringLiteral("%1 is not a settings file: %2").arg(path, reason);
    return settings;
  }
  return read;
}

}  // namespace app

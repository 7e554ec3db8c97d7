#pragma once

#include <QString>
#include <QStringList>

namespace engine {

// Console lines of the engine and the app. Qt's own qDebug/qWarning lines pass through here too,
// so a capture sees everything that reached the console.
class Log {
 public:
  enum class Level { Info, Warning, Error };

  static void Info(const QString& line);
  static void Warning(const QString& line);
  static void Error(const QString& line);
  static void Write(Level level, const QString& line);

  // Routes Qt's message handler through Log. Called once by the app and by tests.
  static void InstallQtHandler();
};

// Collects every line logged while it exists, for tests. Captures nest; lines still reach the console.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QStringList Lines() const;
  bool Contains(const QString& fragment) const;
  void Clear();

 private:
  friend class Log;
  QStringList lines;
};

}  // namespace engine

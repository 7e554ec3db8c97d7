#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace engine {

// The key-value settings store: integers, floats and texts under text keys, kept in one JSON file
// in the data folder and written atomically by Save(). A value is read back only as the type it
// was stored with; any other type reads as the caller's default.
class SettingsStore {
 public:
  // Loads `filePath` when it exists. An unreadable file is kept aside as "<file>.unreadable" and
  // the store starts empty, with a warning.
  explicit SettingsStore(const QString& filePath);
  // Saves unsaved changes.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The app's store, "settings.json" in the data folder; saved once more when the app ends.
  static SettingsStore& Shared();

  int GetInt(const QString& key, int defaultValue = 0) const;
  float GetFloat(const QString& key, float defaultValue = 0) const;
  QString GetString(const QString& key, const QString& defaultValue = {}) const;
  void SetInt(const QString& key, int value);
  void SetFloat(const QString& key, float value);
  void SetString(const QString& key, const QString& value);
  bool HasKey(const QString& key) const;
  void DeleteKey(const QString& key);
  void DeleteAll();

  // Writes the file when something changed since the last save.
  bool Save(QString* error = nullptr);
  QString FilePath() const { return filePath; }

 private:
  void Load();

  QString filePath;
  QHash<QString, QVariant> values;  // int, float or QString
  bool dirty = false;
};

}  // namespace engine

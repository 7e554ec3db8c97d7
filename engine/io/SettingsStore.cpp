/*
 * Keeps settings in a hash of typed variants that mirrors one JSON file: the constructor loads it,
 * getters and setters touch only memory, and Save() writes the whole hash back. A dirty flag ties
 * these together: changes raise it, Save() writes nothing without it, and the destructor uses it
 * to save what is still unwritten. The type tag stored beside each value carries int, float or
 * text through the file, which lets the getters turn down a value of another type.
 */
#include "engine/io/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <limits>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"

namespace engine {
namespace {

// Each value is stored with its type, {"rated": {"int": 1}}, so that an integer and a float
// of the same value read back as what they were.
constexpr QLatin1String kInt("int");
constexpr QLatin1String kFloat("float");
constexpr QLatin1String kText("text");

SettingsStore* sharedStore = nullptr;

}  // namespace

SettingsStore::SettingsStore(const QString& path) : filePath(path) { Load(); }

SettingsStore::~SettingsStore() {
  QString error;
  if (dirty && !Save(&error)) qWarning("Settings could not be saved: %s", qPrintable(error));
}

SettingsStore& SettingsStore::Shared() {
  if (!sharedStore) {
    sharedStore = new SettingsStore(DataFolder::FilePath(QStringLiteral("settings.json")));
    // Saved and freed while Qt is still whole, before the static destructors run.
    qAddPostRoutine([] {
      delete sharedStore;
      // A call after this routine has run builds a new store instead of returning the freed one.
      sharedStore = nullptr;
    });
  }
  return *sharedStore;
}

void SettingsStore::Load() {
  if (!QFile::exists(filePath)) return;
  QString error;
  const std::optional<QByteArray> text = AtomicFile::Read(filePath, &error);
  QJsonParseError parseError{};
  const QJsonDocument document =
      text ? QJsonDocument::fromJson(*text, &parseError) : QJsonDocument();
  if (!text || parseError.error != QJsonParseError::NoError || !document.isObject()) {
    if (text)
      error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                           : QStringLiteral("not a JSON object");
    qWarning("Settings file %s is unreadable (%s); starting with no settings", qPrintable(filePath),
             qPrintable(error));
    // QFile::rename does not overwrite, so an earlier copy has to go first; only the latest
    // unreadable file is kept.
    QFile::remove(filePath + ".unreadable");
    QFile::rename(filePath, filePath + ".unreadable");
    return;
  }
  const QJsonObject stored = document.object().value(QLatin1String("values")).toObject();
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    const QJsonObject entry = it.value().toObject();
    if (entry.value(kInt).isDouble()) {
      const qint64 v = entry.value(kInt).toInteger();
      // An integer outside the range of int is dropped, not clamped: 3000000000 exceeds
      // 2147483647, so the key stays absent and GetInt returns the caller's default.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        values.insert(it.key(), static_cast<int>(v));
    } else if (entry.value(kFloat).isDouble()) {
      // Narrowed to float because GetFloat accepts only a variant of exactly that type; a double
      // would read as the default.
      values.insert(it.key(), static_cast<float>(entry.value(kFloat).toDouble()));
    } else if (entry.value(kText).isString()) {
      values.insert(it.key(), entry.value(kText).toString());
    }
  }
}

int SettingsStore::GetInt(const QString& key, int defaultValue) const {
  // A missing key yields an invalid variant, whose type is not Int, so it falls to the default
  // just as a value of another type does.
  const QVariant v = values.value(key);
  return v.typeId() == QMetaType::Int ? v.toInt() : defaultValue;
}

float SettingsStore::GetFloat(const QString& key, float defaultValue) const {
  const QVariant v = values.value(key);
  return v.typeId() == QMetaType::Float ? v.toFloat() : defaultValue;
}

QString SettingsStore::GetString(const QString& key, const QString& defaultValue) const {
  const QVariant v = values.value(key);
  return v.typeId() == QMetaType::QString ? v.toString() : defaultValue;
}

void SettingsStore::SetInt(const QString& key, int value) {
  values.insert(key, value);
  dirty = true;
}

void SettingsStore::SetFloat(const QString& key, float value) {
  values.insert(key, value);
  dirty = true;
}

void SettingsStore::SetString(const QString& key, const QString& value) {
  values.insert(key, value);
  dirty = true;
}

bool SettingsStore::HasKey(const QString& key) const { return values.contains(key); }

void SettingsStore::DeleteKey(const QString& key) {
  if (values.remove(key)) dirty = true;
}

void SettingsStore::DeleteAll() {
  if (values.isEmpty()) return;
  values.clear();
  dirty = true;
}

bool SettingsStore::Save(QString* error) {
  if (!dirty) return true;
  QJsonObject stored;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    QJsonObject entry;
    switch (it.value().typeId()) {
      case QMetaType::Int: entry.insert(kInt, it.value().toInt()); break;
      // Widening a float to double is exact, so narrowing it again in Load() gives the same float
      // back.
      case QMetaType::Float: entry.insert(kFloat, static_cast<double>(it.value().toFloat())); break;
      default: entry.insert(kText, it.value().toString()); break;
    }
    stored.insert(it.key(), entry);
  }
  const QJsonObject root{{QLatin1String("values"), stored}};
  if (!AtomicFile::Write(filePath, QJsonDocument(root).toJson(QJsonDocument::Indented), error))
    return false;
  // Cleared only after a successful write, so a failed save is tried again by the next Save() or
  // the destructor.
  dirty = false;
  return true;
}

}  // namespace engine

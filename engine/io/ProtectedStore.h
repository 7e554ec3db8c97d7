#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

namespace engine {

class SettingsStore;

// Texts that must not lie on disk in the clear, such as the signed-in user's entry. They are kept
// in "protected.dat" in the given folder, sealed with XChaCha20-Poly1305 under a key that the
// platform's key store holds; where no key store is reachable the key lives in "protected.key",
// readable only by the user, and one warning says so. An entry that an older version left in
// plain text in the settings store is read from there and moved into the protected file at the
// next Save(). Values are never logged.
class ProtectedStore {
 public:
  enum class KeySource { PlatformKeyStoreFirst, KeyFileOnly };

  ProtectedStore(const QString& folder, SettingsStore* plainSettings,
                 KeySource keySource = KeySource::PlatformKeyStoreFirst);
  ~ProtectedStore();
  ProtectedStore(const ProtectedStore&) = delete;
  ProtectedStore& operator=(const ProtectedStore&) = delete;

  // The app's store in the data folder, over SettingsStore::Shared().
  static ProtectedStore& Shared();

  std::optional<QString> Get(const QString& key) const;
  bool Has(const QString& key) const;
  void Set(const QString& key, const QString& value);
  void Delete(const QString& key);
  // Writes the protected file, then removes migrated plain-text entries from the settings store.
  bool Save(QString* error = nullptr);

  // False when no key could be had at all; the store then keeps values for this run only.
  bool IsUsable() const { return !sealKey.isEmpty(); }
  bool UsesKeyFile() const { return usesKeyFile; }
  QString DataFilePath() const;
  QString KeyFilePath() const;

 private:
  void LoadKey(KeySource source);
  void LoadValues();

  QString folder;
  SettingsStore* plainSettings;
  QByteArray sealKey;
  bool usesKeyFile = false;
  // Reading a plain-text entry takes it in for migration, so even Get() may change these.
  mutable QMap<QString, QString> values;
  mutable QSet<QString> plainKeysToRemove;
  mutable bool dirty = false;
};

}  // namespace engine

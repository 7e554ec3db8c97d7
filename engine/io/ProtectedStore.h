#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "engine/io/PlatformKeyStore.h"

namespace engine {

class SettingsStore;

// Texts that must not lie on disk in the clear, such as the signed-in user's entry. They are kept
// in "protected.dat" in the given folder, sealed with XChaCha20-Poly1305 under a key that the
// platform's key store holds; where no key store is reachable the key lives in "protected.key",
// readable only by the user, and one warning says so. When the key store does not answer at
// start while a protected file sealed under its key exists, that file is left as it is: values are
// kept for this run only and Save() refuses, so a later start that reaches the key store opens it.
// On a machine whose key store is gone for good that would refuse every sign-in for ever, so the
// app may StartAfresh(): the sealed file is set aside and the values are sealed anew under a key
// file. A file that no key at hand opens (damaged or foreign) is set aside as "protected.dat.unreadable";
// where the key file fails, the key store's key is tried first.
// An entry that an older version left in plain text in the settings store is read from there and
// moved into the protected file at the next Save(). Values are never logged.
class ProtectedStore {
 public:
  enum class KeySource { PlatformKeyStoreFirst, KeyFileOnly };

  ProtectedStore(const QString& folder, SettingsStore* plainSettings,
                 KeySource keySource = KeySource::PlatformKeyStoreFirst,
                 KeyStoreCalls keyStore = {});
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

  // False when no key could be had at all, or when the key store did not answer for the file
  // sealed under its key; the store then keeps values for this run only.
  bool IsUsable() const { return !sealKey.isEmpty(); }
  // True when the key store did not answer at start for the file sealed under its key: the one
  // case in which starting afresh lets Save() work again.
  bool WaitsForKeyStore() const { return waitsForKeyStore; }
  // Gives up the file sealed under the key store's key: it is kept beside as
  // "protected.dat.set-aside-<time>" (a key store that answers again could still open it), a key
  // file is made, and the values of this run are sealed under it. False, with the reason and
  // nothing moved, when the store does not wait for its key store or the key file cannot be made.
  bool StartAfresh(QString* error = nullptr);
  bool UsesKeyFile() const { return usesKeyFile; }
  QString DataFilePath() const;
  QString KeyFilePath() const;

 private:
  // The reason a key file is used, empty when the key store's key is.
  QString LoadKey(bool askKeyStore, bool sealedFileExists);
  void MakeKeyFile();
  void LoadValues(bool askKeyStore);

  QString folder;
  SettingsStore* plainSettings;
  KeyStoreCalls keyStore;
  QByteArray sealKey;
  bool usesKeyFile = false;
  bool waitsForKeyStore = false;
  // Reading a plain-text entry takes it in for migration, so even Get() may change these.
  mutable QMap<QString, QString> values;
  mutable QSet<QString> plainKeysToRemove;
  mutable bool dirty = false;
};

}  // namespace engine

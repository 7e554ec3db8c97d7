#include "engine/io/ProtectedStore.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlatformKeyStore.h"
#include "engine/io/SettingsStore.h"

namespace engine {
namespace {

constexpr char kService[] = "Plumvale";
constexpr char kKeyName[] = "protected-store-key";
// File layout: magic and version (also the authenticated associated data), nonce, sealed JSON.
constexpr char kMagic[] = "PVPS\x01";
constexpr qsizetype kMagicSize = 5;
constexpr qsizetype kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr qsizetype kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

ProtectedStore* sharedStore = nullptr;

void Wipe(QByteArray& bytes) {
  if (!bytes.isEmpty()) sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
  bytes.clear();
}

QByteArray RandomBytes(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  randombytes_buf(bytes.data(), static_cast<size_t>(size));
  return bytes;
}

// The object sealed in a protected file, or none when the key does not fit it or it is damaged.
std::optional<QJsonObject> Open(const QByteArray& sealed, const QByteArray& key) {
  if (sealed.size() < kMagicSize + kNonceSize + kTagSize ||
      !sealed.startsWith(QByteArray(kMagic, kMagicSize)))
    return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData() + kMagicSize);
  const auto* cipher = nonce + kNonceSize;
  const qsizetype cipherSize = sealed.size() - kMagicSize - kNonceSize;
  QByteArray plain(cipherSize - kTagSize, Qt::Uninitialized);
  unsigned long long plainSize = 0;
  const bool opened = crypto_aead_xchacha20poly1305_ietf_decrypt(
                          reinterpret_cast<unsigned char*>(plain.data()), &plainSize, nullptr,
                          cipher, static_cast<unsigned long long>(cipherSize),
                          reinterpret_cast<const unsigned char*>(kMagic), kMagicSize, nonce,
                          reinterpret_cast<const unsigned char*>(key.constData())) == 0;
  const QJsonDocument document = opened ? QJsonDocument::fromJson(plain) : QJsonDocument();
  Wipe(plain);
  if (!document.isObject()) return std::nullopt;
  return document.object();
}

}  // namespace

ProtectedStore::ProtectedStore(const QString& dir, SettingsStore* plain, KeySource keySource,
                               KeyStoreCalls calls)
    : folder(dir), plainSettings(plain), keyStore(std::move(calls)) {
  if (sodium_init() < 0) {
    qWarning("Protected store: the cipher library did not start; values are kept for this run only");
    return;
  }
  const bool askKeyStore = keySource == KeySource::PlatformKeyStoreFirst;
  const bool sealedFileExists = QFile::exists(DataFilePath());
  const QString keyFileReason = LoadKey(askKeyStore, sealedFileExists);
  if (IsUsable() && sealedFileExists) LoadValues(askKeyStore);
  if (usesKeyFile)
    qWarning("Protected store: no platform key store (%s); the key is kept in %s, readable only by "
             "this user",
             qPrintable(keyFileReason), qPrintable(KeyFilePath()));
}

ProtectedStore::~ProtectedStore() {
  QString error;
  // A store waiting for the key store said at start that changes stay in this run.
  if (dirty && !waitsForKeyStore && !Save(&error)) qWarning("Protected store could not be saved: %s", qPrintable(error));
  Wipe(sealKey);
}

ProtectedStore& ProtectedStore::Shared() {
  if (!sharedStore) {
    sharedStore = new ProtectedStore(DataFolder::Path(), &SettingsStore::Shared());
    qAddPostRoutine([] {
      delete sharedStore;
      sharedStore = nullptr;
    });
  }
  return *sharedStore;
}

QString ProtectedStore::DataFilePath() const { return QDir(folder).filePath("protected.dat"); }
QString ProtectedStore::KeyFilePath() const { return QDir(folder).filePath("protected.key"); }

QString ProtectedStore::LoadKey(bool askKeyStore, bool sealedFileExists) {
  // A key file already made here sealed the data beside it, so it is tried before the key store.
  if (QFile::exists(KeyFilePath())) {
    usesKeyFile = true;
    QString error;
    std::optional<QByteArray> stored = AtomicFile::Read(KeyFilePath(), &error);
    if (stored && stored->size() == kKeySize) {
      QFile::setPermissions(KeyFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      sealKey = *stored;
      Wipe(*stored);
    } else {
      qWarning("Protected store: the key file is unusable (%s); a new key is made",
               stored ? "wrong size" : qPrintable(error));
      MakeKeyFile();
    }
    return QStringLiteral("a key file exists in the data folder");
  }
  if (!askKeyStore) {
    usesKeyFile = true;
    MakeKeyFile();
    return QStringLiteral("the key store is not used");
  }

  PlatformKeyStore::Answer answer = keyStore.read(kService, kKeyName);
  QString reason;
  if (answer.kind == PlatformKeyStore::Answer::Kind::Found && answer.data.size() == kKeySize) {
    sealKey = answer.data;
    Wipe(answer.data);
    return {};
  }
  Wipe(answer.data);
  if (answer.kind == PlatformKeyStore::Answer::Kind::Unreachable) {
    if (sealedFileExists) {
      // With no key file beside it, the sealed file was made under the key store's key. A key file
      // made now could not open it, and being tried first from then on it would keep the key
      // store from ever being asked again; so nothing is made or moved until a start reaches it.
      waitsForKeyStore = true;
      qWarning("Protected store: the key store did not answer (%s); %s is left untouched until it "
               "does, and changes are kept for this run only",
               qPrintable(answer.error), qPrintable(DataFilePath()));
      return {};
    }
    reason = answer.error;
  } else {
    QByteArray fresh = RandomBytes(kKeySize);
    const std::optional<QString> failed = keyStore.write(kService, kKeyName, fresh);
    if (!failed) {
      sealKey = fresh;
      Wipe(fresh);
      return {};
    }
    Wipe(fresh);
    reason = *failed;
  }
  usesKeyFile = true;
  MakeKeyFile();
  return reason;
}

void ProtectedStore::MakeKeyFile() {
  QByteArray fresh = RandomBytes(kKeySize);
  QString error;
  if (AtomicFile::Write(KeyFilePath(), fresh, &error, AtomicFile::Access::OwnerOnly)) sealKey = fresh;
  else qWarning("Protected store: the key file cannot be written (%s)", qPrintable(error));
  Wipe(fresh);
}

void ProtectedStore::LoadValues(bool askKeyStore) {
  std::optional<QByteArray> sealed = AtomicFile::Read(DataFilePath());
  std::optional<QJsonObject> object = sealed ? Open(*sealed, sealKey) : std::nullopt;
  if (!object && sealed && usesKeyFile && askKeyStore) {
    // An older version made a key file whenever the key store did not answer, even beside a file
    // sealed under the key store's key; that key is tried before the file is given up.
    PlatformKeyStore::Answer answer = keyStore.read(kService, kKeyName);
    if (answer.kind == PlatformKeyStore::Answer::Kind::Found && answer.data.size() == kKeySize &&
        (object = Open(*sealed, answer.data))) {
      Wipe(sealKey);
      sealKey = answer.data;
      usesKeyFile = false;
      // The key file opens nothing that is kept; left in place it would be tried first again.
      QFile::remove(KeyFilePath());
    }
    Wipe(answer.data);
  }
  if (!object) {
    // Kept aside rather than overwritten: with the right key it may still be opened.
    qWarning("Protected store: %s cannot be opened (wrong key or damaged file); starting empty",
             qPrintable(DataFilePath()));
    QFile::remove(DataFilePath() + ".unreadable");
    QFile::rename(DataFilePath(), DataFilePath() + ".unreadable");
    return;
  }
  for (auto it = object->begin(); it != object->end(); ++it)
    if (it.value().isString()) values.insert(it.key(), it.value().toString());
}

bool ProtectedStore::StartAfresh(QString* error) {
  if (!waitsForKeyStore) {
    if (error) *error = QStringLiteral("the protected file is not waiting for the key store");
    return false;
  }
  MakeKeyFile();
  if (!IsUsable()) {
    if (error) *error = QStringLiteral("the key file cannot be written");
    return false;
  }
  const QString aside = DataFilePath() + QStringLiteral(".set-aside-") +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = aside;
  for (int n = 1; QFile::exists(target); ++n) target = aside + QLatin1Char('-') + QString::number(n);
  if (QFile::exists(DataFilePath()) && !QFile::rename(DataFilePath(), target)) {
    // Left with the key file, the next start would try it first on a file it never sealed.
    QFile::remove(KeyFilePath());
    Wipe(sealKey);
    if (error) *error = QStringLiteral("%1 cannot be moved aside").arg(DataFilePath());
    return false;
  }
  waitsForKeyStore = false;
  usesKeyFile = true;
  dirty = true;
  qWarning("Protected store: started afresh under a key file; the file the key store's key sealed is kept as %s",
           qPrintable(target));
  return Save(error);
}

std::optional<QString> ProtectedStore::Get(const QString& key) const {
  auto it = values.constFind(key);
  if (it != values.constEnd()) return it.value();
  if (plainSettings && plainSettings->HasKey(key)) {
    const QString plain = plainSettings->GetString(key);
    values.insert(key, plain);
    plainKeysToRemove.insert(key);
    dirty = true;
    return plain;
  }
  return std::nullopt;
}

bool ProtectedStore::Has(const QString& key) const { return Get(key).has_value(); }

void ProtectedStore::Set(const QString& key, const QString& value) {
  values.insert(key, value);
  if (plainSettings && plainSettings->HasKey(key)) plainKeysToRemove.insert(key);
  dirty = true;
}

void ProtectedStore::Delete(const QString& key) {
  values.remove(key);
  if (plainSettings && plainSettings->HasKey(key)) plainKeysToRemove.insert(key);
  dirty = true;
}

bool ProtectedStore::Save(QString* error) {
  if (!dirty) return true;
  if (waitsForKeyStore) {
    if (error)
      *error = QStringLiteral(
          "the key store did not answer at start, so the protected file sealed under its key is "
          "left untouched; changes are kept for this run only");
    return false;
  }
  if (!IsUsable()) {
    if (error) *error = QStringLiteral("no key to protect the values with");
    return false;
  }
  QJsonObject object;
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) object.insert(it.key(), it.value());
  QByteArray plain = QJsonDocument(object).toJson(QJsonDocument::Compact);
  const QByteArray nonce = RandomBytes(kNonceSize);
  QByteArray sealed = QByteArray(kMagic, kMagicSize) + nonce;
  sealed.resize(kMagicSize + kNonceSize + plain.size() + kTagSize);
  unsigned long long cipherSize = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      reinterpret_cast<unsigned char*>(sealed.data() + kMagicSize + kNonceSize), &cipherSize,
      reinterpret_cast<const unsigned char*>(plain.constData()),
      static_cast<unsigned long long>(plain.size()), reinterpret_cast<const unsigned char*>(kMagic),
      kMagicSize, nullptr, reinterpret_cast<const unsigned char*>(nonce.constData()),
      reinterpret_cast<const unsigned char*>(sealKey.constData()));
  Wipe(plain);
  if (!AtomicFile::Write(DataFilePath(), sealed, error, AtomicFile::Access::OwnerOnly)) return false;
  dirty = false;

  // Only once the protected copy is on disk may the plain one go.
  if (plainSettings && !plainKeysToRemove.isEmpty()) {
    for (const QString& k : std::as_const(plainKeysToRemove)) plainSettings->DeleteKey(k);
    plainKeysToRemove.clear();
    return plainSettings->Save(error);
  }
  return true;
}

}  // namespace engine

#pragma once

#include "server/ServerConfig.h"
#include "server/ServerShared.h"
#include "server/accounts/Outbox.h"
#include "server/accounts/PasswordHasher.h"
#include "server/accounts/TokenAuth.h"
#include "server/http/ResponseCache.h"
#include "server/storage/Database.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace server {

// What every area's routes share: settings, the database, the media folder, the public address
// used in links, the answer cache, tokens, passwords, the outbox and the sign-in limits. One per
// serving thread (and one for start-up and seeding), made and used only on that thread; what all
// threads share is in `shared`.
class ServerContext {
 public:
  ServerContext(const ServerConfig& config, ServerShared& shared, Database& db, QString dataDir, QString mediaRoot);

  const ServerConfig& config;
  Database& db;
  const QString dataDir;
  const QString mediaRoot;  // absolute and canonical, without a trailing "/"
  QString publicBase;       // set once the port is known, without a trailing "/"
  ServerShared& shared;
  ResponseCache cache;
  TokenAuth auth;
  PasswordHasher passwords;
  Outbox outbox;
  SignInThrottle& signIns;
  PasswordPool& hashing;
  // Lives on this context's thread: work done elsewhere (hashing) reports back to it.
  QObject home;

  // Where several instances of the service share one PostgreSQL database, every Invalidate and
  // Clear of an answer cache is announced to them (NOTIFY), and this bumps the cache versions of
  // this server when another instance announces one, so no thread serves an answer another
  // instance has changed. Called on one context per server, on a thread with an event loop.
  void ListenForChanges();
  static constexpr const char* kChangesChannel = "plumvale_cache";

  // Complete address of a file under the media folder, from its path relative to that folder.
  QString MediaUrl(const QString& relativePath) const;
  // The address, or JSON null when there is no file.
  QJsonValue MediaUrlOrNull(const QString& relativePath) const;

  // Areas that own per-user figures (likes, published artworks) add them to the `UserStats`
  // answer through these; each receives the user id and the record being built.
  QList<std::function<void(qint64 userId, QJsonObject& stats)>> userStatsContributors;
  // Areas that keep rows owned by a user remove them here when the account is deleted; the
  // calls run inside the deletion's transaction and a false answer undoes it. Each adds the
  // stems of the artworks whose rows it removed to `artworkStems`: their files go only once the
  // deletion is committed, so a deletion that fails keeps every picture its rows point at.
  QList<std::function<bool(qint64 userId, QStringList& artworkStems)>> userDeletionHooks;
  // Folders of the media folder that hold uploads, each with the query that lists what its rows
  // name there (paths, or the stems of ArtworkFiles). Files in them that no row names are removed
  // at start (OrphanFiles).
  struct UploadFolder {
    QString folder;
    QString namesQuery;
  };
  QList<UploadFolder> uploadFolders;
};

}  // namespace server

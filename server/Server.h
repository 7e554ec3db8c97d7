#pragma once

#include "server/ServerConfig.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace server {

class ServerContext;

// The whole service: opens and migrates the database on the calling thread, listens there, seeds
// what is empty, then serves on `threads` threads of its own, to which this thread deals out the
// connections it accepts. Used by the plumvale-server program and, on a thread of its own, by
// EmbeddedServer.
class Server : public QObject {
  Q_OBJECT

 public:
  explicit Server(ServerConfig config, QObject* parent = nullptr);
  ~Server() override;

  // `listening` is called as soon as the port is bound, before seeding: a client may connect at
  // once, and its requests are answered when seeding is done (they wait in the listen queue).
  bool Start(QString* error, const std::function<void()>& listening = {});
  quint16 Port() const { return port; }
  // The public address links are built from, for example "http://127.0.0.1:8000".
  QString BaseUrl() const;
  // Marks a user as featured (or not) by user name; for operators, before or after Start.
  bool SetFeatured(const QString& username, bool featured, QString* error);

 private:
  struct State;
  ServerConfig config;
  std::unique_ptr<State> state;
  quint16 port = 0;
};

}  // namespace server

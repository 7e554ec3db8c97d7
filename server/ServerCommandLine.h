#pragma once

#include "server/ServerConfig.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace server {

// What the plumvale-server program was asked to do.
struct ServerCommand {
  ServerConfig config;
  bool showHelp = false;
  QString helpText;
  QString featureUser;    // --feature-user NAME: mark a user featured and exit
  QString unfeatureUser;  // --unfeature-user NAME
};

// Reads the program's options. Bad options give nullopt and a message for the user.
class ServerCommandLine {
 public:
  static std::optional<ServerCommand> Parse(const QStringList& arguments, QString* error);
};

}  // namespace server

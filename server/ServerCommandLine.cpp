#include "server/ServerCommandLine.h"

#include <QCommandLineParser>

namespace server {

std::optional<ServerCommand> ServerCommandLine::Parse(const QStringList& arguments, QString* error) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Plumvale backend: catalogue, accounts and media over HTTP."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
  const QCommandLineOption host(QStringLiteral("host"),
                                QStringLiteral("Address to listen on (default 127.0.0.1; 0.0.0.0 for all interfaces)."),
                                QStringLiteral("address"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (default 8000; 0 for any free one)."),
                                QStringLiteral("port"), QStringLiteral("8000"));
  const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                   QStringLiteral("Folder for the database, media and outbox (default $PLUMVALE_DATA_DIR, "
                                                  "else the platform's application data folder)."),
                                   QStringLiteral("folder"));
  const QCommandLineOption database(QStringLiteral("database"),
                                    QStringLiteral("SQLite file, or a postgresql://user:password@host:port/name URL "
                                                   "(default $PLUMVALE_DATABASE, else plumvale.sqlite3 in the data folder)."),
                                    QStringLiteral("location"));
  const QCommandLineOption publicUrl(QStringLiteral("public-url"),
                                     QStringLiteral("Base of the absolute links in answers (default http://host:port)."),
                                     QStringLiteral("url"));
  const QCommandLineOption appVersion(QStringLiteral("app-version"),
                                      QStringLiteral("Current app version answered by the version check."),
                                      QStringLiteral("version"));
  const QCommandLineOption upgradeType(QStringLiteral("upgrade-type"),
                                       QStringLiteral("Update urgency: hard, soft (default) or another word."),
                                       QStringLiteral("type"), QStringLiteral("soft"));
  const QCommandLineOption seed(QStringLiteral("seed"),
                                QStringLiteral("Catalogue for an empty database: sample (default), generated or none."),
                                QStringLiteral("source"), QStringLiteral("sample"));
  const QCommandLineOption seedPictures(QStringLiteral("seed-pictures"),
                                        QStringLiteral("Pictures per category when seeding (default: the source's own)."),
                                        QStringLiteral("count"));
  const QCommandLineOption seedSize(QStringLiteral("seed-size"),
                                    QStringLiteral("Edge in pixels of seeded pictures (default: the source's own)."),
                                    QStringLiteral("pixels"));
  const QCommandLineOption mediaDir(QStringLiteral("media-dir"),
                                    QStringLiteral("Folder of uploads and sample media, shared by every instance (default: media "
                                                   "in the data folder)."),
                                    QStringLiteral("folder"));
  const QCommandLineOption trustedProxy(QStringLiteral("trusted-proxy"),
                                        QStringLiteral("Address of a proxy whose X-Real-IP header names the client (repeatable)."),
                                        QStringLiteral("address"));
  const QCommandLineOption threads(QStringLiteral("threads"),
                                   QStringLiteral("Threads that serve requests (default: one per core)."),
                                   QStringLiteral("count"));
  const QCommandLineOption featureUser(QStringLiteral("feature-user"),
                                       QStringLiteral("Mark a user as featured, then exit."), QStringLiteral("username"));
  const QCommandLineOption unfeatureUser(QStringLiteral("unfeature-user"),
                                         QStringLiteral("Remove a user from the featured users, then exit."),
                                         QStringLiteral("username"));
  parser.addOptions({help, host, port, dataDir, database, publicUrl, appVersion, upgradeType, seed, seedPictures, seedSize, threads, mediaDir, trustedProxy,
                     featureUser, unfeatureUser});

  auto fail = [error](const QString& reason) -> std::optional<ServerCommand> {
    if (error) *error = reason;
    return std::nullopt;
  };
  if (!parser.parse(arguments)) return fail(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return fail(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first()));

  ServerCommand command;
  command.showHelp = parser.isSet(help);
  command.helpText = parser.helpText();
  ServerConfig& config = command.config;
  config.host = parser.value(host);
  bool ok = false;
  const uint portValue = parser.value(port).toUInt(&ok);
  if (!ok || portValue > 65535) return fail(QStringLiteral("Not a port number: %1").arg(parser.value(port)));
  config.port = quint16(portValue);
  config.dataDir = parser.value(dataDir);
  config.database = parser.value(database);
  config.publicUrl = parser.value(publicUrl);
  config.appVersion = parser.value(appVersion);
  config.upgradeType = parser.value(upgradeType);
  const QString source = parser.value(seed);
  if (source == QLatin1String("sample")) config.seedSource = SeedSource::SampleContent;
  else if (source == QLatin1String("generated")) config.seedSource = SeedSource::Generated;
  else if (source == QLatin1String("none")) config.seedSource = SeedSource::None;
  else return fail(QStringLiteral("Unknown seed source: %1 (use sample, generated or none)").arg(source));
  if (parser.isSet(seedPictures)) {
    const int count = parser.value(seedPictures).toInt(&ok);
    if (!ok || count < 1 || count > 10000) return fail(QStringLiteral("Not a picture count: %1").arg(parser.value(seedPictures)));
    config.seedPicturesPerCategory = count;
  }
  if (parser.isSet(seedSize)) {
    const int size = parser.value(seedSize).toInt(&ok);
    if (!ok || size < 16 || size > 8192) return fail(QStringLiteral("Not a picture size: %1").arg(parser.value(seedSize)));
    config.seedImageSize = size;
  }
  config.mediaDir = parser.value(mediaDir);
  for (const QString& proxy : parser.values(trustedProxy)) {
    const QHostAddress address(proxy);
    if (address.isNull()) return fail(QStringLiteral("Not an IP address: %1").arg(proxy));
    config.trustedProxies.append(address);
  }
  if (parser.isSet(threads)) {
    const int count = parser.value(threads).toInt(&ok);
    if (!ok || count < 1 || count > 1024) return fail(QStringLiteral("Not a thread count: %1").arg(parser.value(threads)));
    config.threads = count;
  }
  command.featureUser = parser.value(featureUser);
  command.unfeatureUser = parser.value(unfeatureUser);
  return command;
}

}  // namespace server

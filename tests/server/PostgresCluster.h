#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A throw-away PostgreSQL server for tests: a cluster made with initdb in a temporary folder and
// started with pg_ctl on a free loopback port, without fsync, stopped and removed at the end.
// Run as root, the cluster belongs to the unprivileged user "nobody", since PostgreSQL refuses
// to run as root.
class PostgresCluster {
 public:
  // nullptr and the reason when the PostgreSQL programs are not installed or the cluster does not start.
  static std::unique_ptr<PostgresCluster> Start(QString* reason);
  ~PostgresCluster();

  // A new, empty database on the cluster, as a postgresql:// URL.
  QString NewDatabase();

 private:
  PostgresCluster() = default;
  bool Run(const QString& program, const QStringList& arguments, QString* output);

  QString bin;
  QTemporaryDir dir;
  quint16 port = 0;
  int databases = 0;
  bool running = false;
};

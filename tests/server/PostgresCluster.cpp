/*
 * Runs a private PostgreSQL server for the lifetime of one object. Start finds the programs,
 * creates the data folder with initdb and launches the server with pg_ctl; a step that fails
 * writes its reason and returns null. Both programs go through Run, as does the stop in the
 * destructor, so the switch to an unprivileged user for them sits in one place. After a successful
 * start, NewDatabase hands out numbered databases on that one server.
 */
#include "tests/server/PostgresCluster.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>

#include <pwd.h>
#include <unistd.h>

namespace {

// initdb and pg_ctl are on the PATH only on some systems; Debian keeps them per version.
QString FindBin() {
  const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
  // Both programs must sit in the same folder, because Run builds its paths from this one; a
  // pg_ctl without initdb beside it falls through to the versioned folders.
  if (!onPath.isEmpty() && QFileInfo::exists(QFileInfo(onPath).absolutePath() + QStringLiteral("/initdb")))
    return QFileInfo(onPath).absolutePath();
  QDir versions(QStringLiteral("/usr/lib/postgresql"));
  for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
    const QString bin = versions.filePath(version + QStringLiteral("/bin"));
    if (QFileInfo::exists(bin + QStringLiteral("/pg_ctl")) && QFileInfo::exists(bin + QStringLiteral("/initdb"))) return bin;
  }
  return {};
}

quint16 FreePort() {
  QTcpServer probe;
  // Port 0 lets the system pick an unused port; the probe closes on return, which releases the
  // number for the server.
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

}  // namespace

std::unique_ptr<PostgresCluster> PostgresCluster::Start(QString* reason) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<PostgresCluster> cluster(new PostgresCluster);
  cluster->bin = FindBin();
  if (cluster->bin.isEmpty()) {
    *reason = QStringLiteral("PostgreSQL is not installed (no initdb and pg_ctl)");
    return nullptr;
  }
  if (!cluster->dir.isValid()) {
    *reason = QStringLiteral("no temporary folder");
    return nullptr;
  }
  if (geteuid() == 0) {
    // QTemporaryDir opens the folder to its creator alone, here root, so initdb running as nobody
    // could not write into it without this change of owner.
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || chown(cluster->dir.path().toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
      *reason = QStringLiteral("cannot hand the cluster's folder to the user nobody");
      return nullptr;
    }
  }
  const QString data = cluster->dir.filePath(QStringLiteral("data"));
  QString output;
  if (!cluster->Run(QStringLiteral("initdb"),
                    {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("plumvale"), QStringLiteral("--auth=trust"),
                     QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale")},
                    &output)) {
    *reason = QStringLiteral("initdb failed: ") + output;
    return nullptr;
  }
  cluster->port = FreePort();
  const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off "
                                         "-c full_page_writes=off -c max_connections=400")
                              .arg(cluster->port)
                              .arg(cluster->dir.path());
  // With -w pg_ctl returns only once the server is up, so NewDatabase can connect as soon as Start
  // has returned.
  if (!cluster->Run(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), data, QStringLiteral("-l"), cluster->dir.filePath(QStringLiteral("log")), QStringLiteral("-w"),
                     QStringLiteral("-o"), options, QStringLiteral("start")},
                    &output)) {
    *reason = QStringLiteral("pg_ctl start failed: ") + output;
    return nullptr;
  }
  // Set only after a successful start, so the destructor of a cluster given up earlier has no
  // server to stop.
  cluster->running = true;
  return cluster;
}

PostgresCluster::~PostgresCluster() {
  if (!running) return;
  QString output;
  // Immediate mode skips the orderly shutdown, which the data does not need as it is about to be
  // deleted. The wait matters because dir is destroyed after this body and removes the server's
  // files.
  Run(QStringLiteral("pg_ctl"),
      {QStringLiteral("-D"), dir.filePath(QStringLiteral("data")), QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
       QStringLiteral("stop")},
      &output);
}

bool PostgresCluster::Run(const QString& program, const QStringList& arguments, QString* output) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setWorkingDirectory(dir.path());
  const QString path = bin + QLatin1Char('/') + program;
  if (geteuid() == 0) process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), path} + arguments);
  else process.start(path, arguments);
  // False when the program could not start or ran past two minutes; the exit checks below then
  // also turn a crash or a non-zero code into a failure.
  const bool finished = process.waitForFinished(120000);
  *output = QString::fromLocal8Bit(process.readAll());
  return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString PostgresCluster::NewDatabase() {
  const QString name = QStringLiteral("plumvale_test_%1").arg(++databases);
  {
    // The handle lives in this block so that it is gone before removeDatabase, which would
    // otherwise warn that the connection is still in use. It connects to postgres, which initdb
    // creates, because CREATE DATABASE has to be sent from an existing database.
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cluster-admin"));
    admin.setHostName(QStringLiteral("127.0.0.1"));
    admin.setPort(port);
    admin.setUserName(QStringLiteral("plumvale"));
    admin.setDatabaseName(QStringLiteral("postgres"));
    if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE ") + name))
      qWarning("PostgresCluster: cannot create %s: %s", qPrintable(name), qPrintable(admin.lastError().text()));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("cluster-admin"));
  return QStringLiteral("postgresql://plumvale@127.0.0.1:%1/%2").arg(port).arg(name);
}

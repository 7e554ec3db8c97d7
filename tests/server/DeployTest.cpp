/*
 * Checks the files in server/deploy against the programs that will read them. The nginx site is
 * rewritten to live in a temporary folder and handed to nginx's own configuration test, while the
 * service unit's start command is taken apart and given to the server's command line parser. Both
 * tests read the files from the source tree, so they need it at the path compiled in.
 */
#include "server/ServerCommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString DeployFile(const QString& name) { return QStringLiteral(PLUMVALE_SOURCE_DIR "/server/deploy/") + name; }

// A file that cannot be opened gives the same empty text as an empty one, so callers assert that
// the text is not empty before they use it.
QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The count written is compared with the length in UTF-8 bytes, not in characters: a single "é" is
// one QChar but two bytes.
bool WriteAll(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Runs a program to its end; answers its exit code (-1 when it did not run) and its output.
int RunProgram(const QString& program, const QStringList& arguments, QString* output) {
  QProcess process;
  // nginx reports the result of its check on standard error, so the channels are merged for the
  // caller to find it in the output.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // Covers a program that could not start, one still running after 60 seconds and one that
  // crashed. `output` is left untouched in these cases.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
  *output = QString::fromLocal8Bit(process.readAll());
  return process.exitCode();
}

TEST(DeployTest, TheNginxSitePassesNginxsOwnCheck) {
  const QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  if (nginx.isEmpty() || openssl.isEmpty()) GTEST_SKIP() << "nginx or openssl is not installed";
  QTemporaryDir prefix;
  ASSERT_TRUE(prefix.isValid());
  const QDir dir(prefix.path());
  // The site as shipped, with its certificate and media folder moved into the temporary prefix.
  QString site = ReadAll(DeployFile(QStringLiteral("nginx-plumvale.conf")));
  ASSERT_FALSE(site.isEmpty());
  // The trailing slashes matter on both sides: the file names that follow in the site are kept, so
  // ".../plumvale.example.org/privkey.pem" becomes "<prefix>/tls/privkey.pem".
  site.replace(QStringLiteral("/etc/letsencrypt/live/plumvale.example.org/"), dir.filePath(QStringLiteral("tls/")));
  site.replace(QStringLiteral("/srv/plumvale/media/"), dir.filePath(QStringLiteral("media/")));
  ASSERT_TRUE(dir.mkpath(QStringLiteral("tls")) && dir.mkpath(QStringLiteral("media")) && dir.mkpath(QStringLiteral("tmp")));
  QString output;
  // nginx loads the certificate and its key even when it only checks, so a matching pair has to
  // exist first. With -nodes the key is not encrypted and nginx asks for no passphrase.
  ASSERT_EQ(RunProgram(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                          QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=plumvale.example.org"), QStringLiteral("-keyout"), dir.filePath(QStringLiteral("tls/privkey.pem")),
                          QStringLiteral("-out"), dir.filePath(QStringLiteral("tls/fullchain.pem"))},
                &output),
            0)
      << output.toStdString();
  ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("site.conf")), site));
  const QString tmp = dir.filePath(QStringLiteral("tmp"));
  // The site is only a fragment that belongs inside an http block, so this main file wraps it. The
  // pid, log and temporary paths all point into the prefix, which lets the check run without write
  // access to system folders.
  const QString main = QStringLiteral(
                           "pid %1/nginx.pid;\nerror_log %1/error.log;\nevents {}\n"
                           "http {\n  access_log off;\n  client_body_temp_path %2; proxy_temp_path %2; fastcgi_temp_path %2;\n"
                           "  uwsgi_temp_path %2; scgi_temp_path %2;\n  include %1/site.conf;\n}\n")
                           .arg(prefix.path(), tmp);
  ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("nginx.conf")), main));
  EXPECT_EQ(RunProgram(nginx, {QStringLiteral("-t"), QStringLiteral("-p"), prefix.path() + QLatin1Char('/'), QStringLiteral("-c"),
                        dir.filePath(QStringLiteral("nginx.conf"))},
                &output),
            0)
      << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("syntax is ok"))) << output.toStdString();
}

TEST(DeployTest, TheServiceUnitStartsTheServerWithOptionsItKnows) {
  const QString unit = ReadAll(DeployFile(QStringLiteral("plumvale-server@.service")));
  ASSERT_FALSE(unit.isEmpty());
  // Captures the whole command even when it is spread over lines: the dot stops at a line end, and
  // the repeated group steps over it only after a backslash.
  static const QRegularExpression execStart(QStringLiteral("^ExecStart=(.*?(?:\\\\\\n.*?)*)$"),
                                            QRegularExpression::MultilineOption);
  const auto match = execStart.match(unit);
  ASSERT_TRUE(match.hasMatch());
  // systemd's own words filled in as it would: the instance name and the state folder.
  QString line = match.captured(1);
  // Joining the lines leaves their indentation as runs of spaces, which the split below drops as
  // empty parts. Words are cut at plain spaces, so a quoted argument holding a space would come
  // apart.
  line.replace(QStringLiteral("\\\n"), QStringLiteral(" ")).replace(QStringLiteral("%i"), QStringLiteral("8001"));
  line.replace(QStringLiteral("${STATE_DIRECTORY}"), QStringLiteral("/var/lib/plumvale"));
  const QStringList arguments = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString error;
  const auto command = server::ServerCommandLine::Parse(arguments, &error);
  ASSERT_TRUE(command.has_value()) << error.toStdString();
  EXPECT_EQ(command->config.port, 8001);
  EXPECT_EQ(command->config.host, QStringLiteral("127.0.0.1"));
  EXPECT_FALSE(command->config.trustedProxies.isEmpty());
  EXPECT_FALSE(command->config.mediaDir.isEmpty());
  for (const char* setting : {"DynamicUser=yes", "StateDirectory=plumvale", "NoNewPrivileges=yes", "ProtectSystem=strict"})
    EXPECT_TRUE(unit.contains(QLatin1String(setting))) << setting;
}

}  // namespace

/*
 * Builds a plain-text mail with CRLF header lines and saves it under a name that begins with the
 * UTC time, so the folder sorts by time of sending. QSaveFile puts the file under its final name
 * only on commit, so whoever collects messages there does not meet a half-written one.
 */
#include "server/accounts/Outbox.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QtDebug>

#include <sodium.h>

namespace server {

QString Outbox::Send(const QString& to, const QString& subject, const QString& text) const {
  if (!QDir().mkpath(folder)) return {};
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Six random digits, padded with zeros, tell apart messages of the same millisecond: a draw of
  // 42 ends the name in "-000042.eml".
  const QString name = QStringLiteral("%1-%2.eml")
                           .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
                           .arg(randombytes_uniform(1000000), 6, 10, QLatin1Char('0'));
  const QString path = QDir(folder).filePath(name);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  // Header values come from validated addresses and our own subjects; line breaks are removed
  // anyway so no value can add a header.
  auto clean = [](QString value) { return value.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); };
  QString message;
  message += QStringLiteral("To: %1\r\n").arg(clean(to));
  message += QStringLiteral("From: Plumvale <no-reply@plumvale.invalid>\r\n");
  message += QStringLiteral("Subject: %1\r\n").arg(clean(subject));
  message += QStringLiteral("Date: %1\r\n").arg(now.toString(Qt::RFC2822Date));
  message += QStringLiteral("Content-Type: text/plain; charset=utf-8\r\n\r\n");
  message += text;
  file.write(message.toUtf8());
  // An earlier write error makes commit fail too, so it needs no check of its own.
  if (!file.commit()) return {};
  return path;
}

}  // namespace server

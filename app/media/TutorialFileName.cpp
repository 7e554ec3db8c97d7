/*
 * Turns a tutorial's name into a file name in fixed steps: refused characters are replaced one for
 * one, the ends trimmed, the length cut, and the address digest and extension added.
 */
#include "app/media/TutorialFileName.h"

#include <QCryptographicHash>

namespace app {

namespace {

bool Refused(QChar c) {
  static const QString reserved = QStringLiteral("/\\:*?\"<>|");
  return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || reserved.contains(c);
}

}  // namespace

QString TutorialFileName::For(const QString& name, const QString& address) {
  QString base;
  base.reserve(name.size());
  for (QChar c : name) base += Refused(c) ? QLatin1Char('_') : c;
  auto trimmable = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
  while (!base.isEmpty() && trimmable(base.front())) base.remove(0, 1);
  while (!base.isEmpty() && trimmable(base.back())) base.chop(1);
  if (base.size() > MaxNameLength) {
    // The cut may expose a dot or space at the new end, hence the second trim below.
    base.truncate(MaxNameLength);
    // Never half of a character outside the basic plane.
    if (base.back().isHighSurrogate()) base.chop(1);
    while (!base.isEmpty() && trimmable(base.back())) base.chop(1);
  }
  if (base.isEmpty()) base = QStringLiteral("tutorial");
  const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
  // At most 64 + 1 + 8 + 4 = 77 UTF-16 units.
  return base + QLatin1Char('-') + QString::fromLatin1(digest) + QStringLiteral(".mp4");
}

}  // namespace app

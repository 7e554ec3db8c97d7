/*
 * Reads the clock and formats stored seconds as UTC text: 0 becomes "1970-01-01T00:00:00Z".
 */
#include "server/common/Timestamps.h"

#include <QDateTime>

namespace server {

qint64 Timestamps::Now() { return QDateTime::currentSecsSinceEpoch(); }

QString Timestamps::Iso(qint64 secondsSinceEpoch) {
  return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC).toString(Qt::ISODate);
}

}  // namespace server

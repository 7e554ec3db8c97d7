#pragma once

#include <QString>
#include <QtGlobal>

namespace server {

// Moments are kept as seconds since the epoch and written as ISO 8601 in UTC
// ("2024-05-01T12:00:00Z"), a form every date parser the app may run on reads.
class Timestamps {
 public:
  static qint64 Now();
  static QString Iso(qint64 secondsSinceEpoch);
};

}  // namespace server

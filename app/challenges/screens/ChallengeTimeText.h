#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include "app/core/ChallengeRecords.h"

namespace app {

// The texts that say how long a challenge runs or since when it has ended.
class ChallengeTimeText {
 public:
  // A row of the challenge list, in the app's markup: time left in days, hours and minutes, how
  // long ago it expired, or unlimited. An end less than a minute away either way reads as time
  // left with zeros; an end further away than anyone can wait reads as unlimited.
  static QString RowText(const Challenge& challenge, const QDateTime& now = QDateTime::currentDateTime());
  // The challenge's own page: days and hours left, or that it has ended or has no end.
  static QString PageText(const Challenge& challenge, const QDateTime& now = QDateTime::currentDateTime());

  // The colours of "Time Left:" and "Expired:" in a row's text.
  static QColor TimeLeftColour() { return QColor(0x00, 0x00, 0xff); }
  static QColor ExpiredColour();

  // Ends further ahead than this count as never.
  static constexpr qint64 LongestDays = 36500;
};

}  // namespace app

#pragma once

#include <QString>
#include <QStringList>
#include <compare>
#include <optional>

namespace app {

// A version as the backend and the app write it. The backend's answer is a decimal number
// ("2.3", where "1.10" is the same as "1.1" and older than "1.9"); the app's own version has a
// third part ("0.1.0"). Both read as a decimal number made of the first two parts, with any
// further parts compared one by one after it, a missing part counting as 0: "0.1.0" equals
// "0.1" and is older than "2.3", and "1.5.1" is newer than "1.5".
class VersionNumber {
 public:
  // None when `text` is not dot-separated digits (spaces around it are allowed).
  static std::optional<VersionNumber> Parse(const QString& text);

  std::strong_ordering operator<=>(const VersionNumber& other) const;
  bool operator==(const VersionNumber& other) const { return (*this <=> other) == 0; }

 private:
  qint64 whole = 0;
  QString fraction;   // the digits after the point, without trailing zeros
  QList<qint64> rest;  // parts after the second, without trailing zero parts
};

}  // namespace app

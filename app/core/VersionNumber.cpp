/*
 * Parses dotted digits into a whole number, a decimal fraction kept as text, and a list of further
 * parts, then compares them in that order. Trailing zeros are dropped in parsing and filled in
 * again in comparison, so "1.10" and "1.1" come out equal.
 */
#include "app/core/VersionNumber.h"

#include <algorithm>

namespace app {

namespace {

// Parts longer than this are not versions anyone writes, and keep the numbers in range.
constexpr int MaxDigits = 9;

// A part of ten digits or more makes the whole text unreadable as a version, as does an empty
// part, such as the middle of "1..2".
bool IsDigits(const QString& part) {
  return !part.isEmpty() && part.size() <= MaxDigits &&
         std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::optional<VersionNumber> VersionNumber::Parse(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  // Empty text splits into one empty part and is refused here, so parts[0] exists below.
  if (!std::all_of(parts.begin(), parts.end(), IsDigits)) return std::nullopt;
  VersionNumber version;
  version.whole = parts[0].toLongLong();
  if (parts.size() > 1) {
    version.fraction = parts[1];
    while (version.fraction.endsWith(QLatin1Char('0'))) version.fraction.chop(1);
  }
  for (qsizetype i = 2; i < parts.size(); ++i) version.rest.append(parts[i].toLongLong());
  while (!version.rest.isEmpty() && version.rest.last() == 0) version.rest.removeLast();
  return version;
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
  if (const auto order = whole <=> other.whole; order != 0) return order;
  // Decimal digits compare as text once both have as many.
  const qsizetype length = std::max(fraction.size(), other.fraction.size());
  // Padding goes on the right: for "1.5" against "1.45" the texts are "50" and "45", which makes
  // 1.5 the newer.
  const int digits = fraction.leftJustified(length, QLatin1Char('0'))
                         .compare(other.fraction.leftJustified(length, QLatin1Char('0')));
  if (digits != 0) return digits < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
  for (qsizetype i = 0; i < std::max(rest.size(), other.rest.size()); ++i) {
    const qint64 mine = i < rest.size() ? rest[i] : 0;
    const qint64 theirs = i < other.rest.size() ? other.rest[i] : 0;
    if (const auto order = mine <=> theirs; order != 0) return order;
  }
  return std::strong_ordering::equal;
}

}  // namespace app

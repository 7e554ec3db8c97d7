#include "app/challenges/screens/ChallengeTimeText.h"

#include "engine/ui/Theme.h"

namespace app {

namespace {

struct Parts {
  qint64 days, hours, minutes;
  bool ended;
};

// The days, hours and minutes of the time left, each truncated toward zero, so that a challenge
// has ended only once one of them is negative.
Parts Split(qint64 seconds) {
  const Parts parts{seconds / 86400, (seconds % 86400) / 3600, (seconds % 3600) / 60, false};
  const bool ended = parts.days < 0 || parts.hours < 0 || parts.minutes < 0;
  return {qAbs(parts.days), qAbs(parts.hours), qAbs(parts.minutes), ended};
}

// The markup's words in the theme's colours: plain "red" reads at only 4:1 on a white card.
QString Coloured(const QColor& colour, const char* words) {
  return QStringLiteral("<color=%1>%2\n</color>").arg(colour.name(), QLatin1String(words));
}

bool Unlimited(const Challenge& challenge, qint64 secondsLeft) {
  return challenge.EndsNever() || secondsLeft / 86400 > ChallengeTimeText::LongestDays;
}

}  // namespace

QColor ChallengeTimeText::ExpiredColour() { return engine::ui::Theme().Danger(); }

QString ChallengeTimeText::RowText(const Challenge& challenge, const QDateTime& now) {
  const qint64 left = challenge.GetTimeLeft(now).count();
  const QString timeLeft = Coloured(TimeLeftColour(), "Time Left:");
  if (Unlimited(challenge, left)) return timeLeft + QStringLiteral(" Unlimited");
  const Parts t = Split(left);
  if (t.ended)
    return Coloured(ExpiredColour(), "Expired:") +
           QStringLiteral("%1 Days\n%2h:%3m Ago").arg(t.days).arg(t.hours).arg(t.minutes);
  return timeLeft + QStringLiteral("%1Days\n%2h:%3m").arg(t.days).arg(t.hours).arg(t.minutes);
}

QString ChallengeTimeText::PageText(const Challenge& challenge, const QDateTime& now) {
  const qint64 left = challenge.GetTimeLeft(now).count();
  if (Unlimited(challenge, left)) return QStringLiteral("No time limit");
  const Parts t = Split(left);
  if (t.ended) return QStringLiteral("Ended %1 Days , %2hours Ago").arg(t.days).arg(t.hours);
  return QStringLiteral("%1 Days , %2hours Left").arg(t.days).arg(t.hours);
}

}  // namespace app

/*
 * Turns a screen height into an image size or a size word, and a span of time into a short label.
 * The overloads that lack a height or a present time fill it in and call the ones that take it, so
 * those depend on their arguments alone.
 */
#include "app/core/VornUtils.h"

#include "engine/ui/Screen.h"

namespace app {

int VornUtils::ScreenHeight() {
  // Zero or less means no override, so SetScreenHeight(0) goes back to the real screen.
  if (screenHeight > 0) return screenHeight;
  return engine::ui::Screen::Height();
}

void VornUtils::SetScreenHeight(int pixels) { screenHeight = pixels; }

int VornUtils::GetImageSizeAccordingToScreenSize() { return GetImageSizeAccordingToScreenSize(ScreenHeight()); }

int VornUtils::GetImageSizeAccordingToScreenSize(int height) {
  // The bounds belong to the lower step: 2048 gives 512 and 1024 gives 256. The size words below
  // must keep the same bounds.
  if (height > 2048) return 1024;
  if (height <= 1024) return 256;
  return 512;
}

QString VornUtils::GetImageStringAccordingToScreenSize() {
  return GetImageStringAccordingToScreenSize(ScreenHeight());
}

QString VornUtils::GetImageStringAccordingToScreenSize(int height) {
  if (height > 2048) return QStringLiteral("big");
  if (height > 1024) return QStringLiteral("medium");
  return QStringLiteral("small");
}

QString VornUtils::GetRemainingTimeString(const QDateTime& createdTime) {
  return GetRemainingTimeString(createdTime, QDateTime::currentDateTime());
}

QString VornUtils::GetRemainingTimeString(const QDateTime& createdTime, const QDateTime& now) {
  if (!createdTime.isValid()) return QStringLiteral("Just Now");
  const qint64 seconds = createdTime.secsTo(now);
  if (seconds <= 0) return QStringLiteral("Just Now");
  // Parts are cut, not rounded: 93600 seconds are 1 day and 2 hours, shown as 1d.
  const qint64 days = seconds / 86400;
  const qint64 hours = seconds % 86400 / 3600;
  const qint64 minutes = seconds % 3600 / 60;
  const qint64 rest = seconds % 60;
  if (days > 0) return QString::number(days) + QLatin1Char('d');
  if (hours > 0) return QString::number(hours) + QLatin1Char('h');
  if (minutes > 0) return QString::number(minutes) + QLatin1Char('m');
  return QString::number(rest) + QLatin1Char('s');
}

}  // namespace app

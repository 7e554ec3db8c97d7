#include "engine/platform/DesktopUrlOpener.h"

#include <QDesktopServices>

#include "engine/core/Log.h"

namespace engine::platform {

bool DesktopUrlOpener::Open(const QUrl& address, QString* error) {
  // Queries, fragments and user names can carry keys: the message names the rest only.
  const QString shown =
      address.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
  QString reason;
  if (!IsAllowed(address))
    reason = QStringLiteral("Only web and e-mail addresses can be opened, not \"%1\".").arg(shown);
  else if (!QDesktopServices::openUrl(address))
    reason = QStringLiteral("No app could open %1.").arg(shown);
  if (reason.isEmpty()) return true;
  Log::Warning(reason);
  if (error) *error = reason;
  return false;
}

}  // namespace engine::platform

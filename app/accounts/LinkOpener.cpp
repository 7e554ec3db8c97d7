/*
 * Passes each address to one replaceable opener and turns its answer into a bool, logging the
 * error text on failure.
 */
#include "app/accounts/LinkOpener.h"

#include <QUrl>

#include "engine/core/Log.h"
#include "engine/platform/DesktopUrlOpener.h"

namespace app {

namespace {

engine::platform::UrlOpener* external = nullptr;

}  // namespace

void LinkOpener::Use(engine::platform::UrlOpener* opener) { external = opener; }

bool LinkOpener::Open(const QString& address) {
  // Built on the first call and kept for the rest of the run.
  static engine::platform::DesktopUrlOpener desktop;
  engine::platform::UrlOpener& opener = external ? *external : desktop;
  QString error;
  if (opener.Open(QUrl(address), &error)) return true;
  engine::Log::Warning(QStringLiteral("could not open a link: %1").arg(error));
  return false;
}

}  // namespace app

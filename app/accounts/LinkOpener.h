#pragma once

#include <QString>

namespace engine::platform {
class UrlOpener;
}

namespace app {

// The system browser and mail app as the menus reach them: the desktop opener unless a test
// hands in another.
class LinkOpener {
 public:
  // Null returns to the desktop opener; `opener` must outlive its use.
  static void Use(engine::platform::UrlOpener* opener);
  // Opens `address`; a refused or failed address is written to the console.
  static bool Open(const QString& address);
};

}  // namespace app

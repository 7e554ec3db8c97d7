#pragma once

#include <QString>
#include <QUrl>

namespace engine::platform {

// Opens an address in the system's browser or mail app. Only web and mail addresses are opened:
// an address from outside (an advert's link) must not start a program or open a local file.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False, with the reason in `error`, when the address is refused or nothing could open it.
  virtual bool Open(const QUrl& address, QString* error = nullptr) = 0;

  static bool IsAllowed(const QUrl& address);
};

}  // namespace engine::platform

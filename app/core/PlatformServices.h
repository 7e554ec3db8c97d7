#pragma once

#include <QString>

#include <functional>

#include "engine/platform/FilePicker.h"
#include "engine/platform/NativeDialog.h"

namespace engine::platform {
class UrlOpener;
}

namespace app {

// The platform services the app's own screens reach directly: the system browser (or mail app),
// the native dialog and the file picker. The desktop's implementations unless a test hands in others.
class PlatformServices {
 public:
  // Null returns to the desktop's; what is handed in must outlive its use.
  static void UseUrlOpener(engine::platform::UrlOpener* opener);
  static void UseNativeDialog(engine::platform::NativeDialog* dialog);
  static void UseFilePicker(engine::platform::FilePicker* picker);

  // Opens `address` in the system's handler; a refused or failed address is written to the console.
  static bool OpenLink(const QString& address);
  // Shows the dialog; on the desktop it is drawn over every scene, so it outlives a scene load.
  static void ShowDialog(const engine::platform::DialogRequest& request);
  // Lets the person pick a file; `done` hears once (failed, at once, when there is no picker).
  static void PickFile(const engine::platform::FilePickRequest& request,
                       std::function<void(engine::platform::FilePickResult)> done);
};

}  // namespace app

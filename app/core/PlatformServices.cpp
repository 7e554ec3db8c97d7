#include "app/core/PlatformServices.h"

#include <QPointer>
#include <QUrl>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/InAppNativeDialog.h"

namespace app {

namespace {

engine::platform::UrlOpener* externalOpener = nullptr;
engine::platform::NativeDialog* externalDialog = nullptr;

// The in-app dialog belongs to the scene manager whose layer it draws on: a new manager (a test's
// next window) gets a new one.
engine::platform::NativeDialog* DesktopDialog() {
  static QPointer<engine::platform::InAppNativeDialog> desktop;
  engine::SceneManager* scenes = engine::SceneManager::Instance();
  if (!scenes) return nullptr;
  if (!desktop || desktop->parent() != scenes)
    desktop = new engine::platform::InAppNativeDialog(scenes->Engine(), scenes->PersistentLayer(), scenes);
  return desktop;
}

}  // namespace

void PlatformServices::UseUrlOpener(engine::platform::UrlOpener* opener) { externalOpener = opener; }

void PlatformServices::UseNativeDialog(engine::platform::NativeDialog* dialog) { externalDialog = dialog; }

bool PlatformServices::OpenLink(const QString& address) {
  static engine::platform::DesktopUrlOpener desktop;
  engine::platform::UrlOpener& opener = externalOpener ? *externalOpener : desktop;
  QString error;
  if (opener.Open(QUrl(address), &error)) return true;
  engine::Log::Warning(QStringLiteral("could not open a link: %1").arg(error));
  return false;
}

void PlatformServices::ShowDialog(const engine::platform::DialogRequest& request) {
  engine::platform::NativeDialog* dialog = externalDialog ? externalDialog : DesktopDialog();
  if (!dialog) {
    engine::Log::Error(QStringLiteral("no native dialog to show \"%1\" with").arg(request.title));
    return;
  }
  dialog->Show(request);
}

}  // namespace app

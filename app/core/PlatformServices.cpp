/*
 * Routes links, dialogs and file picks to an implementation handed in through the Use functions,
 * or to a desktop one while that pointer is null. The choice is made on each call, so a
 * replacement takes effect from the next call on. The desktop dialog and file picker are built on
 * first use from the current scene manager and cannot be had without one; the desktop link opener
 * needs no scene manager.
 */
#include "app/core/PlatformServices.h"

#include <QPointer>
#include <QUrl>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/InAppNativeDialog.h"

namespace app {

namespace {

engine::platform::UrlOpener* externalOpener = nullptr;
engine::platform::NativeDialog* externalDialog = nullptr;
engine::platform::FilePicker* externalPicker = nullptr;

// The in-app dialog belongs to the scene manager whose layer it draws on: a new manager (a test's
// next window) gets a new one.
engine::platform::NativeDialog* DesktopDialog() {
  // QPointer goes null when the dialog is destroyed, so one deleted along with its manager is
  // built anew instead of being reached through a dangling pointer.
  static QPointer<engine::platform::InAppNativeDialog> desktop;
  engine::SceneManager* scenes = engine::SceneManager::Instance();
  if (!scenes) return nullptr;
  // The parent check covers the other case: a dialog that still exists but belongs to an earlier
  // manager.
  if (!desktop || desktop->parent() != scenes)
    desktop = new engine::platform::InAppNativeDialog(scenes->Engine(), scenes->PersistentLayer(), scenes);
  return desktop;
}

// The file dialog is made by the scene manager's QML engine, like the in-app dialog.
engine::platform::FilePicker* DesktopPicker() {
  static QPointer<engine::platform::DesktopFilePicker> desktop;
  engine::SceneManager* scenes = engine::SceneManager::Instance();
  if (!scenes) return nullptr;
  if (!desktop || desktop->parent() != scenes) desktop = new engine::platform::DesktopFilePicker(scenes->Engine(), scenes);
  return desktop;
}

}  // namespace

void PlatformServices::UseUrlOpener(engine::platform::UrlOpener* opener) { externalOpener = opener; }

void PlatformServices::UseNativeDialog(engine::platform::NativeDialog* dialog) { externalDialog = dialog; }

void PlatformServices::UseFilePicker(engine::platform::FilePicker* picker) { externalPicker = picker; }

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
    // The caller gets no answer here; the request is dropped and leaves only the log entry.
    engine::Log::Error(QStringLiteral("no native dialog to show \"%1\" with").arg(request.title));
    return;
  }
  dialog->Show(request);
}

void PlatformServices::PickFile(const engine::platform::FilePickRequest& request,
                                std::function<void(engine::platform::FilePickResult)> done) {
  engine::platform::FilePicker* picker = externalPicker ? externalPicker : DesktopPicker();
  if (!picker) {
    engine::Log::Error(QStringLiteral("no file picker to show \"%1\" with").arg(request.title));
    // The failure is delivered before PickFile returns, so a caller must be ready for `done` to
    // run inside its own call. An empty `done` is skipped because calling an empty std::function
    // throws.
    if (done) done(engine::platform::FilePickResult::Failed(QStringLiteral("No file can be picked on this device.")));
    return;
  }
  picker->Pick(request, std::move(done));
}

}  // namespace app

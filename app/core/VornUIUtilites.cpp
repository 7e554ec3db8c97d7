#include "app/core/VornUIUtilites.h"

#include <QQuickItem>
#include <utility>

#include "app/core/AppCore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextRef.h"

namespace app {

using engine::ui::Animation;

bool VornUIUtilites::ClaimInstance() {
  if (PersistentSingleton::ClaimInstance()) {
    AppCore::Get().Announce();
    return true;
  }
  // The copy in a scene loaded later must not leave a second popup, toast and busy indicator
  // behind: its elements go with it. A copy placed straight in a scene's root leaves the root be.
  QQuickItem* host = HostItem();
  auto* scenes = engine::SceneManager::Instance();
  if (host && (!scenes || host != scenes->ActiveSceneRoot())) Component::DestroyObject(host);
  return false;
}

void VornUIUtilites::Awake() {
  // Back (Escape on a desktop) closes an open popup before any screen sees the key.
  if (engine::ui::Input* input = engine::ui::Input::Instance()) {
    connect(input, &engine::ui::Input::backPressed, this, [this] {
      tookBack = popup && popup->IsShown();
      if (tookBack) CloseButtonPressed();
    });
  }
}

bool VornUIUtilites::TookBackKey() const {
  const engine::ui::Input* input = engine::ui::Input::Instance();
  return tookBack && input && input->BackKeyDown();
}

void VornUIUtilites::ShowPreloader() {
  if (preloader) preloader->Show(Animation::Instant);
  if (!IsTimeoutRunning()) timeout = StartRoutine(CountDownTimeout());
}

void VornUIUtilites::HidePreloader() {
  ResetTimeout();
  if (preloader) preloader->Hide(Animation::Animated);
}

void VornUIUtilites::ShowToast(const QString& text) {
  engine::ui::TextRef(toastContent).SetPlainText(text);
  if (toast) toast->Show(Animation::Animated);
}

void VornUIUtilites::ShowDialogue(bool showWarningIcon, const QString& topLine, const QString& contentLine,
                                  const QString& okButtonLine, const QString& cancelButtonLine,
                                  Callback returnFunc, Content format) {
  // The title and the icons are the layer's to choose; callers' values are not applied.
  Q_UNUSED(showWarningIcon);
  Q_UNUSED(topLine);
  const engine::ui::TextRef text(content);
  if (contentLine.isNull()) text.SetPlainText(NoInternetText);
  else if (format == Content::Markup) text.SetText(contentLine);
  else text.SetPlainText(contentLine);
  const engine::ui::ButtonRef ok(okBtn);
  ok.SetActive(!okButtonLine.isEmpty());
  if (!okButtonLine.isEmpty()) ok.SetLabel(okButtonLine);
  const engine::ui::ButtonRef cancel(cancelBtn);
  cancel.SetActive(!cancelButtonLine.isEmpty());
  if (!cancelButtonLine.isEmpty()) cancel.SetLabel(cancelButtonLine);
  response = std::move(returnFunc);
  if (popup) popup->Show(Animation::Animated);
}

void VornUIUtilites::showDialogue(const QString& contentLine, const QString& okButtonLine,
                                  const QString& cancelButtonLine) {
  ShowDialogue(false, {}, contentLine, okButtonLine, cancelButtonLine, nullptr);
}

void VornUIUtilites::Answer(bool ok) {
  // Taken out first: the callback may open the next popup with a callback of its own.
  Callback callback = std::exchange(response, nullptr);
  if (popup) popup->Hide(Animation::Animated);
  if (callback) callback(ok);
}

void VornUIUtilites::OkButtonPressed() { Answer(true); }

void VornUIUtilites::CancelButtonPressed() { Answer(false); }

void VornUIUtilites::CloseButtonPressed() {
  response = nullptr;
  if (popup) popup->Hide(Animation::Animated);
}

void VornUIUtilites::ShowSignUpInUI() {
  engine::Log::Info(QStringLiteral("~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~Showing Signup Screen"));
  if (signUpInUI) signUpInUI->Show(Animation::Instant);
}

void VornUIUtilites::ShowRateUs() {
  if (rateUs) rateUs->Show(Animation::Animated);
}

void VornUIUtilites::ResetTimeout() {
  if (timeout) StopRoutine(timeout);
  timeout = 0;
}

void VornUIUtilites::TimeOutAchieved() {
  ResetTimeout();
  if (preloader) preloader->Hide(Animation::Instant);
  ShowDialogue(false, {}, TimeOutText, QStringLiteral("OK"), {}, nullptr);
}

engine::Routine VornUIUtilites::CountDownTimeout() {
  co_await engine::Seconds{timeoutSeconds};
  timeout = 0;
  TimeOutAchieved();
}

}  // namespace app

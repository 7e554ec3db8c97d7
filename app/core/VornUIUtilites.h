#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <functional>

#include "engine/core/PersistentSingleton.h"
#include "engine/ui/ScreenElement.h"

namespace app {

// The one way every screen shows the busy indicator, a toast, the two-button popup, the sign-in
// screen and the rating prompt. It lives for the whole run with the layer that holds these
// elements, so what it shows before a scene change stays up in the next scene. The popup keeps
// at most one pending callback, called once (or never, when the popup is closed).
class VornUIUtilites : public PLUMVALE_PERSISTENT_SINGLETON(VornUIUtilites) {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(engine::ui::ScreenElement* preloader READ GetPreloader WRITE SetPreloader)
  Q_PROPERTY(engine::ui::ScreenElement* toast READ GetToast WRITE SetToast)
  Q_PROPERTY(QObject* toastContent READ GetToastContent WRITE SetToastContent)
  Q_PROPERTY(engine::ui::ScreenElement* popup READ GetPopup WRITE SetPopup)
  Q_PROPERTY(QObject* content READ GetContent WRITE SetContent)
  Q_PROPERTY(QObject* okBtn READ GetOkBtn WRITE SetOkBtn)
  Q_PROPERTY(QObject* cancelBtn READ GetCancelBtn WRITE SetCancelBtn)
  Q_PROPERTY(QObject* top READ GetTop WRITE SetTop)
  Q_PROPERTY(QObject* warningIcon READ GetWarningIcon WRITE SetWarningIcon)
  Q_PROPERTY(QObject* successIcon READ GetSuccessIcon WRITE SetSuccessIcon)
  Q_PROPERTY(engine::ui::ScreenElement* rateUs READ GetRateUs WRITE SetRateUs)
  Q_PROPERTY(engine::ui::ScreenElement* signUpInUI READ GetSignUpInUI WRITE SetSignUpInUI)
  Q_PROPERTY(double timeoutSeconds MEMBER timeoutSeconds)

 public:
  using Callback = std::function<void(bool ok)>;

  static inline const QString NoInternetText = QStringLiteral(
      "No Internet Connection\nLooks like you're offline\nPlease connect to internet and try again");
  static inline const QString TimeOutText = QStringLiteral("Trouble connecting with server, please check connection");
  static constexpr double DefaultTimeoutSeconds = 25.0;

  using PersistentSingleton::PersistentSingleton;

  // Shows the busy indicator at once and starts its time-out; showing it again while it is up
  // keeps the running time-out.
  Q_INVOKABLE void ShowPreloader();
  // Hides it animated. Shows are not counted: one hide ends them all.
  Q_INVOKABLE void HidePreloader();
  Q_INVOKABLE void ShowToast(const QString& content);

  // A null `contentLine` shows the no-connection text; an empty button label hides that button.
  // `returnFunc` replaces any pending callback. The title and icons stay as the layer set them.
  // The content is plain text unless the caller says it is the app's own markup (<b>, <i>, ...);
  // text from users or the backend always goes in plain.
  enum class Content { Plain, Markup };
  void ShowDialogue(bool showWarningIcon, const QString& topLine, const QString& contentLine,
                    const QString& okButtonLine, const QString& cancelButtonLine, Callback returnFunc,
                    Content format = Content::Plain);
  // The same without a callback, for scenes.
  Q_INVOKABLE void showDialogue(const QString& contentLine, const QString& okButtonLine,
                                const QString& cancelButtonLine);

  Q_INVOKABLE void OkButtonPressed();
  Q_INVOKABLE void CancelButtonPressed();
  Q_INVOKABLE void CloseButtonPressed();
  Q_INVOKABLE void ShowSignUpInUI();
  Q_INVOKABLE void ShowRateUs();
  Q_INVOKABLE void ResetTimeout();
  Q_INVOKABLE void TimeOutAchieved();

  // Scene references.
  engine::ui::ScreenElement* GetPreloader() const { return preloader; }
  void SetPreloader(engine::ui::ScreenElement* value) { preloader = value; }
  engine::ui::ScreenElement* GetToast() const { return toast; }
  void SetToast(engine::ui::ScreenElement* value) { toast = value; }
  QObject* GetToastContent() const { return toastContent; }
  void SetToastContent(QObject* value) { toastContent = value; }
  engine::ui::ScreenElement* GetPopup() const { return popup; }
  void SetPopup(engine::ui::ScreenElement* value) { popup = value; }
  QObject* GetContent() const { return content; }
  void SetContent(QObject* value) { content = value; }
  QObject* GetOkBtn() const { return okBtn; }
  void SetOkBtn(QObject* value) { okBtn = value; }
  QObject* GetCancelBtn() const { return cancelBtn; }
  void SetCancelBtn(QObject* value) { cancelBtn = value; }
  QObject* GetTop() const { return top; }
  void SetTop(QObject* value) { top = value; }
  QObject* GetWarningIcon() const { return warningIcon; }
  void SetWarningIcon(QObject* value) { warningIcon = value; }
  QObject* GetSuccessIcon() const { return successIcon; }
  void SetSuccessIcon(QObject* value) { successIcon = value; }
  engine::ui::ScreenElement* GetRateUs() const { return rateUs; }
  void SetRateUs(engine::ui::ScreenElement* value) { rateUs = value; }
  engine::ui::ScreenElement* GetSignUpInUI() const { return signUpInUI; }
  void SetSignUpInUI(engine::ui::ScreenElement* value) { signUpInUI = value; }

  bool HasPendingCallback() const { return bool(response); }
  // The back key of this frame closed the popup (as its close does), so the screen under it
  // must not act on the key as well.
  bool TookBackKey() const;
  bool IsTimeoutRunning() const { return timeout && IsRoutineRunning(timeout); }

 protected:
  bool ClaimInstance() override;
  void Awake() override;

 private:
  engine::Routine CountDownTimeout();
  void Answer(bool ok);

  QPointer<engine::ui::ScreenElement> preloader;
  QPointer<engine::ui::ScreenElement> toast;
  QPointer<QObject> toastContent;
  QPointer<engine::ui::ScreenElement> popup;
  QPointer<QObject> content;
  QPointer<QObject> okBtn;
  QPointer<QObject> cancelBtn;
  QPointer<QObject> top;
  QPointer<QObject> warningIcon;
  QPointer<QObject> successIcon;
  QPointer<engine::ui::ScreenElement> rateUs;
  QPointer<engine::ui::ScreenElement> signUpInUI;
  double timeoutSeconds = DefaultTimeoutSeconds;
  Callback response;
  bool tookBack = false;
  RoutineId timeout = 0;
};

}  // namespace app

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <memory>

#include "app/core/SystemEventCannon.h"
#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/PhotoPicker.h"

namespace app {

// The account settings ("UserAccountSettings"): change the photo and the user name, the e-mail
// address, ask for a password reset, delete the account or sign out. A changed name or address
// ends the sign-in; the user signs in again with the new credentials. A picked photo is checked
// against the backend's limits before anything is sent.
class VornUserAccountSettingsUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* username MEMBER username)
  Q_PROPERTY(QObject* email MEMBER email)
  Q_PROPERTY(QObject* recoveryEmail MEMBER recoveryEmail)
  Q_PROPERTY(QObject* recoveryUsername MEMBER recoveryUsername)
  Q_PROPERTY(QQuickItem* profileImage MEMBER profileImage)
  Q_PROPERTY(QQuickItem* dummyProfileImage MEMBER dummyProfileImage)

 public:
  // What the backend takes for a profile photo.
  static constexpr int MaxPhotoEdge = 4096;
  static constexpr qint64 MaxPhotoBytes = 20LL * 1024 * 1024;
  // The photo picker's thumbnail limit.
  static constexpr int PickLimit = 1024;
  static inline const QString PhotoTooLargeText =
      QStringLiteral("This photo is too large: at most 4096 × 4096 pixels and 20 MB.");
  static inline const QString NewCredentialsText = QStringLiteral("Sign in with new credentials.");
  static inline const QString DeleteQuestion =
      QStringLiteral("Are you sure you want to permanently delete your account ?");

  using Component::Component;

  // The photo picker used (tests); null returns to the desktop's. It must outlive its use.
  static void UsePicker(engine::platform::PhotoPicker* picker);

  Q_INVOKABLE void ScreenAnimatedIn();
  Q_INVOKABLE void ProfileImagePressed();
  Q_INVOKABLE void ProfileAndUsernameSavePressed();
  Q_INVOKABLE void SaveNewUserName();
  Q_INVOKABLE void ChangeEmailSavePressed();
  Q_INVOKABLE void PasswordRecoverySavePressed();
  Q_INVOKABLE void DeleteAccountPressed();
  Q_INVOKABLE void LogOutPressed();
  void UserStatusChanged(SystemEvents events, const QVariant& arg);

  const engine::Texture& TextureToSave() const { return textureToSave; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateUI();
  void GetAndSetImage();
  engine::Routine DownloadPhoto(QString address);
  void ShowPhoto(const engine::Texture& texture);
  void AskToSignInAgain();
  void HideScreen();
  bool IsShown() const;
  engine::platform::PhotoPicker& Picker();

  QPointer<QObject> username;
  QPointer<QObject> email;
  QPointer<QObject> recoveryEmail;
  QPointer<QObject> recoveryUsername;
  QPointer<QQuickItem> profileImage;
  QPointer<QQuickItem> dummyProfileImage;
  // What the next save uploads, and the photo the backend holds (shown again when an upload fails).
  engine::Texture textureToSave;
  QByteArray pngToSave;
  engine::Texture savedPhoto;
  RoutineId photoDownload = 0;
  std::unique_ptr<engine::platform::PhotoPicker> desktopPicker;
};

}  // namespace app

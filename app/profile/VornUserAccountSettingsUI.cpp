/*
 * Runs the account settings screen: it shows the current name, address and photo, and sends
 * changes to the account manager, whose callbacks take down the busy indicator and toast the
 * outcome. A save sends the photo first and the name only once the photo is accepted. A changed
 * name or address ends in AskToSignInAgain, which signs the user out. textureToSave, pngToSave and
 * savedPhoto belong together: whatever replaces textureToSave must also replace or clear
 * pngToSave, or the next save uploads the wrong picture.
 */
#include "app/profile/VornUserAccountSettingsUI.h"

#include "app/accounts/VornUserManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/DesktopPhotoPicker.h"
#include "engine/ui/InputFieldRef.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/UIScreenManager.h"

#include <QQmlEngine>

namespace app {

using engine::ui::InputFieldRef;

namespace {

// Not owned, and shared by every instance of the screen; null means each uses its own desktop
// picker.
engine::platform::PhotoPicker* pickerOverride = nullptr;

// This pair identifies the screen to UIScreenManager and must match the one
// VornProfileManagerUI::SettingsButtonPressed shows.
const QString Element = QStringLiteral("UserAccountSettings");
const QString Menu = QStringLiteral("Menu");

VornUIUtilites* Ui() { return VornUIUtilites::Instance(); }

void Toast(const QString& text) {
  if (auto* ui = Ui()) ui->ShowToast(text);
}
void ShowBusy() {
  if (auto* ui = Ui()) ui->ShowPreloader();
}
void HideBusy() {
  if (auto* ui = Ui()) ui->HidePreloader();
}

}  // namespace

void VornUserAccountSettingsUI::UsePicker(engine::platform::PhotoPicker* picker) { pickerOverride = picker; }

engine::platform::PhotoPicker& VornUserAccountSettingsUI::Picker() {
  if (pickerOverride) return *pickerOverride;
  // Built on first use, when QML has created this object and qmlEngine can find its engine, then
  // kept for later picks.
  if (!desktopPicker) desktopPicker = std::make_unique<engine::platform::DesktopPhotoPicker>(qmlEngine(this));
  return *desktopPicker;
}

void VornUserAccountSettingsUI::Start() {
  SystemEventCannon::AddToDelegate(this, [this](SystemEvents events, const QVariant& arg) {
    UserStatusChanged(events, arg);
  });
}

// The handler registered in Start captures a bare `this`, so it must not outlive the screen.
void VornUserAccountSettingsUI::OnDestroy() { SystemEventCannon::RemoveFromDelegate(this); }

bool VornUserAccountSettingsUI::IsShown() const {
  const auto* screens = engine::ui::UIScreenManager::Instance();
  return screens && screens->IsShown(Element, Menu);
}

void VornUserAccountSettingsUI::HideScreen() {
  if (auto* screens = engine::ui::UIScreenManager::Instance()) screens->Hide(Element, Menu);
}

// Also runs from UserStatusChanged when a sign-in happens with the screen already open, to load
// the new account's data.
void VornUserAccountSettingsUI::ScreenAnimatedIn() {
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->IsSignedIn()) {
    Toast(QStringLiteral("User Not Signed In"));
    HideScreen();
    return;
  }
  ShowBusy();
  QPointer<VornUserAccountSettingsUI> self(this);
  users->GetUserSettings([self](VornResponseStatus status, const QString&, const QString&) {
    // A failed load leaves the busy indicator to its time-out, which says why.
    if (self && status == VornResponseStatus::success) self->UpdateUI();
  });
}

void VornUserAccountSettingsUI::UpdateUI() {
  VornUserManager* users = VornUserManager::Instance();
  if (!users) return;
  const auto& settings = users->CurrentUserSettings();
  // Current values go in as placeholders, not text. The fields therefore read as empty until the
  // user types, and the save methods take an empty field to mean no change.
  InputFieldRef(username).SetPlaceholder(settings ? settings->username : QString());
  InputFieldRef(email).SetPlaceholder(users->GetUser().GetCurrentUser().email);
  // Comes before GetAndSetImage, which raises the indicator again for the download; in the other
  // order this call could take that one down.
  HideBusy();
  if (settings && !settings->preview_hd.isEmpty()) GetAndSetImage();
}

void VornUserAccountSettingsUI::GetAndSetImage() {
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->CurrentUserSettings()) return;
  if (photoDownload) StopRoutine(photoDownload);
  photoDownload = StartRoutine(DownloadPhoto(users->CurrentUserSettings()->preview_hd));
}

engine::Routine VornUserAccountSettingsUI::DownloadPhoto(QString address) {
  ShowBusy();
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(address));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.DownloadTexture(engine::FilterMode::Bilinear);
  request.Send();
  co_await request;
  // The routine is about to end, so later calls have nothing to stop.
  photoDownload = 0;
  if (request.IsSuccess() && request.GetTexture()) {
    savedPhoto = *request.GetTexture();
    // The downloaded photo also becomes the one to save, so a save without a new pick uploads it
    // again. Its PNG is cleared here and encoded only at that point.
    textureToSave = savedPhoto;
    pngToSave.clear();
    ShowPhoto(savedPhoto);
  }
  HideBusy();
}

// A null texture empties the image and brings the dummy picture back, which is how sign-out clears
// the photo.
void VornUserAccountSettingsUI::ShowPhoto(const engine::Texture& texture) {
  engine::ui::RawImageRef photo(profileImage);
  photo.SetAspect(engine::ui::Aspect::Preserve);
  photo.SetTexture(texture);
  if (dummyProfileImage) dummyProfileImage->setVisible(texture.IsNull());
}

void VornUserAccountSettingsUI::ProfileImagePressed() {
  QPointer<VornUserAccountSettingsUI> self(this);
  Picker().Pick(PickLimit, [self](engine::platform::PickResult result) {
    if (!self) return;
    if (!result.succeeded) {
      engine::Log::Info(QStringLiteral("1988:Image Selection Failed"));
      return Toast(result.error);
    }
    // Told now rather than by the backend after a long upload.
    const engine::Texture& picked = result.thumbnail;
    // Dimensions are tested first, so an oversized picture is never encoded: 4096 × 4096 goes on,
    // 4097 × 100 yields an empty array. A failed encoding is empty too and gets the same toast.
    QByteArray png = picked.Width() <= MaxPhotoEdge && picked.Height() <= MaxPhotoEdge ? picked.EncodePng() : QByteArray();
    if (png.isEmpty() || png.size() > MaxPhotoBytes) return Toast(PhotoTooLargeText);
    engine::Log::Info(QStringLiteral("1988:Image Selection Succeeeded"));
    // Members change only after both checks, so a rejected pick leaves the earlier choice
    // standing. The PNG made for the size check is kept for the upload.
    self->textureToSave = picked;
    self->pngToSave = std::move(png);
    self->ShowPhoto(picked);
  });
}

void VornUserAccountSettingsUI::ProfileAndUsernameSavePressed() {
  VornUserManager* users = VornUserManager::Instance();
  if (!users) return;
  // Without a photo to send the name is saved alone, rather than leaving the busy indicator up.
  if (textureToSave.IsNull()) return SaveNewUserName();
  ShowBusy();
  // Empty when the texture came from the download or was put back after a failed upload; a picked
  // photo already has its PNG.
  if (pngToSave.isEmpty()) pngToSave = textureToSave.EncodePng();
  QPointer<VornUserAccountSettingsUI> self(this);
  users->SaveUserProfilePhoto(pngToSave, [self](VornResponseStatus status, const QString& code, const QString& message) {
    // Precedes the test of `self`, because the indicator is shared and must go down even if this
    // screen no longer exists.
    HideBusy();
    if (!self) return;
    if (status != VornResponseStatus::success) {
      // The photo the backend still holds comes back, so the screen shows what is true.
      self->textureToSave = self->savedPhoto;
      self->pngToSave.clear();
      self->ShowPhoto(self->savedPhoto);
      return Toast(QStringLiteral("Picture Change Failed.fail") + code + message);
    }
    // From now on this is the photo a later failed upload falls back to.
    self->savedPhoto = self->textureToSave;
    // VornProfileManagerUI answers this event by reading the settings again and reloading its
    // photo.
    SystemEventCannon::FireEvent(SystemEvents::userSettingsChanged);
    self->SaveNewUserName();
  });
}

void VornUserAccountSettingsUI::SaveNewUserName() {
  VornUserManager* users = VornUserManager::Instance();
  const QString name = InputFieldRef(username).Text();
  // An empty field means the name is unchanged. The toast then closes a save that sent only the
  // photo, or nothing at all.
  if (name.isEmpty() || !users) {
    Toast(QStringLiteral("Success"));
    HideBusy();
    return;
  }
  ShowBusy();
  UserSettingsExport settings;
  // Only the username comes from the user; the other values are the same on each save.
  settings.full_name = QStringLiteral("dummy");
  settings.short_name = QStringLiteral("dummy");
  settings.username = name;
  settings.is_choose_like_when_vote = true;
  QPointer<VornUserAccountSettingsUI> self(this);
  users->SendUserSettings(settings, [self](VornResponseStatus status, const QString&, const QString& message) {
    HideBusy();
    // A refused name is told; the user stays signed in under the old one.
    if (status != VornResponseStatus::success) return Toast(message.isNull() ? VornUIUtilites::NoInternetText : message);
    if (self) self->AskToSignInAgain();
  });
}

void VornUserAccountSettingsUI::ChangeEmailSavePressed() {
  VornUserManager* users = VornUserManager::Instance();
  const QString address = InputFieldRef(email).Text();
  if (address.isEmpty() || !users) return;
  ShowBusy();
  QPointer<VornUserAccountSettingsUI> self(this);
  users->ChangeUserEmail(address, [self](VornResponseStatus status, const QString& code, const QString& message) {
    HideBusy();
    // A refused address changes nothing, so there is nothing to sign in again with.
    if (status != VornResponseStatus::success) {
      // The code is preferred to the message. With code "E1" and message "Bad address" the user
      // sees "E1"; if both are empty, the no-internet text.
      const QString told = !code.isEmpty() ? code : message;
      return Toast(told.isEmpty() ? VornUIUtilites::NoInternetText : told);
    }
    Toast(QStringLiteral("Success"));
    if (self) self->AskToSignInAgain();
  });
}

void VornUserAccountSettingsUI::AskToSignInAgain() {
  auto* ui = Ui();
  if (!ui) return;
  QPointer<VornUserAccountSettingsUI> self(this);
  // The dialogue offers a single button and the callback ignores its argument, so any answer signs
  // the user out.
  ui->ShowDialogue(false, {}, NewCredentialsText, QStringLiteral("Ok"), {}, [self](bool) {
    // Signing out hides this screen, so it goes before the sign-in screen opens.
    if (self) self->LogOutPressed();
    if (auto* utilities = Ui()) utilities->ShowSignUpInUI();
  });
}

void VornUserAccountSettingsUI::PasswordRecoverySavePressed() {
  VornUserManager* users = VornUserManager::Instance();
  const QString address = InputFieldRef(recoveryEmail).Text();
  if (address.isEmpty()) return Toast(QStringLiteral("Write in email first."));
  if (!users) return;
  ShowBusy();
  // Needs no pointer to the screen: the callback uses only the shared toast and busy helpers.
  users->ForgotPassword(address, [](VornResponseStatus status, const QString& code, const QString& message) {
    HideBusy();
    if (status == VornResponseStatus::success) return Toast(QStringLiteral("Success,Check Email."));
    const QString told = !code.isEmpty() ? code : message;
    Toast(told.isEmpty() ? VornUIUtilites::NoInternetText : told);
  });
}

void VornUserAccountSettingsUI::DeleteAccountPressed() {
  auto* ui = Ui();
  if (!ui) return;
  QPointer<VornUserAccountSettingsUI> self(this);
  ui->ShowDialogue(false, {}, DeleteQuestion, QStringLiteral("Yes"), QStringLiteral("No"), [self](bool yes) {
    // Looked up again because the question may stay open for long; a "No" ends here with nothing
    // sent.
    VornUserManager* users = VornUserManager::Instance();
    if (!yes || !users) return;
    ShowBusy();
    users->DeleteAccountPressed([self](VornResponseStatus status, const QString& code, const QString& message) {
      HideBusy();
      if (status != VornResponseStatus::success) {
        const QString told = !code.isEmpty() ? code : message;
        return Toast(told.isEmpty() ? VornUIUtilites::NoInternetText : told);
      }
      // The local sign-out waits for the backend to confirm, so a refused deletion leaves the user
      // signed in.
      if (VornUserManager* manager = VornUserManager::Instance()) manager->LogOutUser();
      if (self) self->HideScreen();
      // Last, so that the sign-out's own toasts do not replace it at once.
      Toast(QStringLiteral("Deletion Successful"));
    });
  });
}

void VornUserAccountSettingsUI::LogOutPressed() {
  if (VornUserManager* users = VornUserManager::Instance()) users->LogOutUser();
  HideScreen();
  Toast(QStringLiteral("User Logged Out"));
}

void VornUserAccountSettingsUI::UserStatusChanged(SystemEvents events, const QVariant&) {
  if (events == SystemEvents::signedout) {
    for (QObject* field : {username.data(), email.data(), recoveryEmail.data(), recoveryUsername.data()})
      InputFieldRef(field).SetText(QString());
    // Stopped first, or a late answer could put the previous account's photo back into the fields
    // cleared below.
    if (photoDownload) StopRoutine(photoDownload);
    photoDownload = 0;
    savedPhoto = textureToSave = {};
    pngToSave.clear();
    ShowPhoto({});
    Toast(QStringLiteral("User Not Signed In"));
    HideScreen();
  } else if (events == SystemEvents::signedIn && IsShown()) {
    ScreenAnimatedIn();
  }
}

}  // namespace app

/*
 * Fills the profile page from the account manager, the store of saved artworks and the gallery
 * service, then keeps it current as account events arrive. A tab press rebuilds one of the two
 * grids, and scrolling the published one asks the gallery for its next page. Answers arrive in
 * callbacks that hold a QPointer, because the page may be gone by then. Two flags steer them:
 * currentlyShowingLocalArt decides whether a gallery answer may still change the published grid,
 * and previousRequestSent holds back further page requests.
 */
#include "app/profile/VornProfileManagerUI.h"

#include "app/accounts/VornUserManager.h"
#include "app/artworks/VornImagesManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/VornCheckMarkMover.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/RecyclingListRef.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

namespace {

// Null both without a manager and while signed out, so callers need a single test before they use
// the account.
VornUserManager* SignedInUsers() {
  VornUserManager* users = VornUserManager::Instance();
  return users && users->IsSignedIn() ? users : nullptr;
}

void OpenSignIn() {
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowSignUpInUI();
}

}  // namespace

void VornProfileManagerUI::Awake() { current = this; }

void VornProfileManagerUI::Start() {
  // The page fills itself as it shows (AnimatedIn, then the tab); from then on it follows the
  // account's events.
  SystemEventCannon::AddToDelegate(this, [this](SystemEvents events, const QVariant& arg) {
    UserStatusChanged(events, arg);
  });
}

void VornProfileManagerUI::OnDestroy() {
  // The registered handler captures a bare `this`, so it has to be removed before the page goes
  // away.
  SystemEventCannon::RemoveFromDelegate(this);
  // If a newer page has already taken `current` in its Awake, the older one must not clear it.
  if (current == this) current = nullptr;
}

void VornProfileManagerUI::UserStatusChanged(SystemEvents events, const QVariant&) {
  switch (events) {
    case SystemEvents::signedIn:
      AnimatedIn();
      PublishedImagesPressed();
      break;
    case SystemEvents::signedout:
      Reset();
      AllArtworksPressed();
      break;
    case SystemEvents::userSettingsRecieved:
      // Uses the settings already held; only RefreshPhoto asks for them again.
      SetImage();
      break;
    // The settings held were read before the change: a new photo has a new address.
    case SystemEvents::userSettingsChanged:
      RefreshPhoto();
      break;
    // A follow, a like or a publish elsewhere changes what the counters say.
    case SystemEvents::userFollowersListRefreshed:
    case SystemEvents::wallClosed:
      GetAndShowUserStats();
      break;
  }
}

// Signed in, the name shows at once and the photo follows when the settings arrive. Signed out,
// the name is blanked and the loading marks hidden, while the photo is left for Reset to replace.
void VornProfileManagerUI::AnimatedIn() {
  if (VornUserManager* users = SignedInUsers()) {
    engine::ui::TextRef(username).SetPlainText(users->Username());
    RefreshPhoto();
    return;
  }
  if (loadingImage) loadingImage->setVisible(false);
  if (loader) loader->setVisible(false);
  engine::ui::TextRef(username).SetPlainText(QString());
}

void VornProfileManagerUI::RefreshPhoto() {
  VornUserManager* users = SignedInUsers();
  if (!users) return;
  QPointer<VornProfileManagerUI> self(this);
  // A failed answer leaves the photo on screen as it is.
  users->GetUserSettings([self](VornResponseStatus status, const QString&, const QString&) {
    if (self && status == VornResponseStatus::success) self->SetImage();
  });
}

void VornProfileManagerUI::SetImage() {
  VornUserManager* users = SignedInUsers();
  if (!users) return;
  const QString address = users->CurrentUserSettings() ? users->CurrentUserSettings()->preview_hd : QString();
  if (address.isEmpty()) return ShowPlaceholderPhoto();
  // Without this stop, an older download that finishes late could overwrite the newer photo.
  if (photoDownload) StopRoutine(photoDownload);
  photoDownload = StartRoutine(DownloadPhoto(address));
}

// The address is taken by value so that the coroutine owns it: the string in SetImage is gone once
// that method returns.
engine::Routine VornProfileManagerUI::DownloadPhoto(QString address) {
  if (loadingImage) loadingImage->setVisible(true);
  if (loader) loader->setVisible(true);
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(address));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.DownloadTexture(engine::FilterMode::Bilinear);
  request.Send();
  co_await request;
  // A successful answer without a texture counts as a failure too. The previous photo then stays
  // and only the log tells of it.
  if (request.IsSuccess() && request.GetTexture()) {
    engine::ui::RawImageRef photo(profileImage);
    photo.SetAspect(engine::ui::Aspect::Preserve);
    photo.SetTexture(*request.GetTexture());
    if (dummyProfileImage) dummyProfileImage->setVisible(false);
  } else {
    engine::Log::Warning(QStringLiteral("profile: the photo did not download: %1").arg(request.ErrorText()));
  }
  // A stopped routine never gets here. After a restart the new download hides the marks, and on
  // sign-out AnimatedIn does.
  if (loadingImage) loadingImage->setVisible(false);
  if (loader) loader->setVisible(false);
}

void VornProfileManagerUI::ShowPlaceholderPhoto() {
  engine::ui::RawImageRef(profileImage).SetTexture({});
  if (dummyProfileImage) dummyProfileImage->setVisible(true);
}

void VornProfileManagerUI::Reset() {
  AnimatedIn();
  // Stopped before the placeholder goes up, or a photo still on its way could cover it after the
  // sign-out.
  if (photoDownload) StopRoutine(photoDownload);
  ShowPlaceholderPhoto();
  GetAndShowUserStats();
}

void VornProfileManagerUI::GetAndShowUserStats() {
  VornUserManager* users = SignedInUsers();
  if (!users) {
    for (QObject* counter : {likes.data(), published.data(), following.data(), followers.data()})
      engine::ui::TextRef(counter).SetPlainText(QStringLiteral("0"));
    return;
  }
  QPointer<VornProfileManagerUI> self(this);
  users->GetUserStats(users->GetUser().GetCurrentUser().user_id, [self](VornResponseStatus, const UserStats& stats) {
    if (!self) return;
    engine::ui::TextRef(self->likes).SetPlainText(QString::number(stats.like));
    engine::ui::TextRef(self->published).SetPlainText(QString::number(stats.published));
    engine::ui::TextRef(self->following).SetPlainText(QString::number(stats.following));
    engine::ui::TextRef(self->followers).SetPlainText(QString::number(stats.followers));
    // Checked anew, since the user may have signed out while the stats were being fetched.
    if (VornUserManager* signedIn = SignedInUsers()) engine::ui::TextRef(self->username).SetPlainText(signedIn->Username());
  });
}

// The mark moves on each call, but tabChanged is emitted only when the tab differs: SetTab(true)
// on the local tab sends the mark to 0 and stops there.
void VornProfileManagerUI::SetTab(bool local) {
  if (markMover) markMover->MoveCheckMark(local ? 0 : 1);
  if (currentlyShowingLocalArt == local) return;
  currentlyShowingLocalArt = local;
  emit tabChanged();
}

void VornProfileManagerUI::AllArtworksPressed() {
  SetTab(true);
  GetAndShowUserStats();
  AnimatedIn();
  BuildLocalTab();
}

void VornProfileManagerUI::BuildLocalTab() {
  // A copy: the cells read it by index while the store's own list is re-sorted by every save.
  VornImagesManager* store = VornImagesManager::Instance();
  shownArtworks = store ? store->GetAllSavedImages() : std::vector<SavedImage>{};
  // Reset comes after the new copy is in place, because cells look up their rows through
  // SavedImageAt.
  engine::ui::RecyclingListRef(rect).Reset(int(shownArtworks.size()));
  emit contentChanged();
}

// The pointer leads into shownArtworks and is valid only until BuildLocalTab next replaces that
// list, so callers should not keep it.
const SavedImage* VornProfileManagerUI::SavedImageAt(int index) const {
  if (index < 0 || index >= int(shownArtworks.size())) return nullptr;
  return &shownArtworks[size_t(index)];
}

void VornProfileManagerUI::PublishedImagesPressed() {
  SetTab(false);
  previousRequestSent = false;
  pageCount = 0;
  // A cool-down left from earlier scrolling would otherwise lift the guard in the middle of the
  // new list's first request.
  if (coolDown) StopRoutine(coolDown);
  engine::ui::RecyclingListRef(publishedRect).Clear();
  emit contentChanged();
  if (!SignedInUsers()) {
    OpenSignIn();
    // Signed out there is nothing to list, so the page goes back to the local tab behind the
    // sign-in screen.
    SetTab(true);
    BuildLocalTab();
    return;
  }
  GetAndShowUserStats();
  BuildPublishedTab();
}

void VornProfileManagerUI::BuildPublishedTab() {
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  VornUserManager* users = SignedInUsers();
  if (!gallery || !users) return;
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  QPointer<VornProfileManagerUI> self(this);
  gallery->GetImagesForGallery(Ordering::recent, VornGalleryManager::Page::First, pageSize,
                               users->GetUser().GetCurrentUser().user_id, std::nullopt, std::nullopt, [self](bool ok) {
                                 if (auto* ui = VornUIUtilites::Instance()) ui->HidePreloader();
                                 // The user may have changed tabs while waiting; the answer is
                                 // then dropped, and the next press of the published tab asks
                                 // again.
                                 if (self && ok && !self->currentlyShowingLocalArt) self->ShowPublished(Rows::Reset);
                               });
}

// The lists take the total row count, not the increment: if the gallery's list grows from 18 to
// 36, Extend receives 36.
void VornProfileManagerUI::ShowPublished(Rows rows) {
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  const int count = gallery ? int(gallery->Count()) : 0;
  const engine::ui::RecyclingListRef list(publishedRect);
  if (rows == Rows::Reset) list.Reset(count);
  else list.Extend(count);
  emit contentChanged();
}

int VornProfileManagerUI::PublishedCount() const { return engine::ui::RecyclingListRef(publishedRect).Count(); }

void VornProfileManagerUI::ScrollViewEndReached() {
  if (currentlyShowingLocalArt || previousRequestSent || !SignedInUsers()) return;
  // Goes on only at 0.8 or below: a position of 0.9 returns here, 0.75 asks for the next page.
  if (engine::ui::RecyclingListRef(publishedRect).NormalizedPosition().y() > 0.8) return;
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery) return;
  // Scrolling can call this many times in a row. The answer does not lift the guard; CoolDown does
  // after 6 seconds, or a press of the published tab.
  previousRequestSent = true;
  if (coolDown) StopRoutine(coolDown);
  coolDown = StartRoutine(CoolDown());
  QPointer<VornProfileManagerUI> self(this);
  gallery->GetImagesForGallery(Ordering::recent, VornGalleryManager::Page::Next, pageSize,
                               SignedInUsers()->GetUser().GetCurrentUser().user_id, std::nullopt, std::nullopt,
                               [self](bool ok) {
                                 if (auto* ui = VornUIUtilites::Instance()) ui->HidePreloader();
                                 if (!self) return;
                                 ++self->pageCount;
                                 // Only the rows past those shown: the cells already bound stay.
                                 if (ok && !self->currentlyShowingLocalArt) self->ShowPublished(Rows::Extend);
                               });
}

engine::Routine VornProfileManagerUI::CoolDown() {
  co_await engine::Seconds{CoolDownSeconds};
  previousRequestSent = false;
}

void VornProfileManagerUI::SignInPressed() { OpenSignIn(); }

void VornProfileManagerUI::SettingsButtonPressed() {
  if (!SignedInUsers()) return OpenSignIn();
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("UserAccountSettings"), QStringLiteral("Menu"));
}

}  // namespace app

/*
 * Drives the finish popup's buttons around one shared capture of the artwork. AnimatedIn starts
 * the capture; publish, share and save then wait in a routine until it is neither capturing nor
 * encoding, take the texture from Picture and pass it to a service with a callback. Callbacks hold
 * the popup through a QPointer, since it may be gone when the answer comes. Success leads to
 * ShowRateUsAndChangeScene, directly after a share and through a dialogue after a publish or save.
 * Reset goes another way: it builds a new page and hands it to the game.
 */
#include "app/sharing/VornGameEndPopUI.h"

#include "app/accounts/VornUserManager.h"
#include "app/artworks/VornImagesManager.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/AnalyticsManager.h"
#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/sharing/ScreenToTexSharing.h"
#include "app/sharing/SharingController.h"
#include "app/sharing/SharingServices.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/platform/ShareSheet.h"

namespace app {

namespace {

VornUIUtilites* Ui() { return VornUIUtilites::Instance(); }

void Preloader(bool show) {
  if (VornUIUtilites* ui = Ui()) show ? ui->ShowPreloader() : ui->HidePreloader();
}

// Without a UI instance the text is only logged and `answered` is never called, so no step that
// must happen regardless may depend on it.
void Dialogue(bool warning, const QString& top, const QString& text, const QString& ok, const QString& cancel,
              VornUIUtilites::Callback answered = nullptr) {
  if (VornUIUtilites* ui = Ui())
    ui->ShowDialogue(warning, top, text, ok, cancel, std::move(answered));
  else
    engine::Log::Warning(QStringLiteral("no popup to show: %1").arg(text));
}

void OfferSignIn(bool yes) {
  if (VornUIUtilites* ui = Ui(); ui && yes) ui->ShowSignUpInUI();
}

bool SignedIn() {
  VornUserManager* users = VornUserManager::Instance();
  return users && users->IsSignedIn();
}

}  // namespace

VornGameEndPopUI::VornGameEndPopUI(QObject* parent) : Component(parent) {}

// Returns a null texture when the scene has no capture; callers pass that on unchecked.
engine::Texture VornGameEndPopUI::Picture() const {
  ScreenToTexSharing* capture = ScreenToTexSharing::instance();
  if (!capture) return {};
  // The same pixels; the encoded one writes and uploads its PNG without encoding it again.
  const engine::Texture encoded = capture->EncodedTex();
  return encoded.IsNull() ? capture->TmpTex() : encoded;
}

// The frame flag is read once, here, to choose the item to capture. ApplyFrame and RemoveFrame
// only change the flag and emit the signal, so toggling later does not start another capture. The
// preloader is hidden here only when there is no capture to wait for.
void VornGameEndPopUI::AnimatedIn() {
  Preloader(true);
  QQuickItem* shown = isFrameApplied ? frameImage.data() : outlineImage.data();
  if (ScreenToTexSharing* capture = ScreenToTexSharing::instance()) {
    capture->Capture(shown);
    return;
  }
  engine::Log::Warning(QStringLiteral("finish popup: no capture in this scene"));
  Preloader(false);
}

void VornGameEndPopUI::ApplyFrame() {
  if (isFrameApplied) return;
  isFrameApplied = true;
  emit frameAppliedChanged();
}

void VornGameEndPopUI::RemoveFrame() {
  if (!isFrameApplied) return;
  isFrameApplied = false;
  emit frameAppliedChanged();
}

void VornGameEndPopUI::SetPublishing(bool value) {
  if (value == publishing) return;
  publishing = value;
  emit publishingChanged();
}

// A nonzero "rated" setting goes straight to the main menu. Otherwise only the prompt is shown,
// and this method does not change the scene.
void VornGameEndPopUI::ShowRateUsAndChangeScene() {
  if (engine::SettingsStore::Shared().GetInt(QStringLiteral("rated"), 0) != 0) {
    if (GameManager* game = GameManager::Instance()) game->ChangeScene(QStringLiteral("Main Menu"));
    return;
  }
  if (VornUIUtilites* ui = Ui()) ui->ShowRateUs();
}

void VornGameEndPopUI::PublishButtonPressed() {
  if (!SignedIn()) {
    Dialogue(true, LoginRequiredTitle, LoginRequiredText, QStringLiteral("Sign In"), QStringLiteral("Later"), OfferSignIn);
    return;
  }
  // One publish at a time: a second press while the first is on its way sends nothing.
  if (publishing) return;
  // The mode is read once and carried through to Published, so the service used and the success
  // text agree even if the current mode changes while waiting.
  const GameMode mode = VornGameManager::Instance() ? VornGameManager::Instance()->currentGameMode : GameMode::normal;
  SetPublishing(true);
  Preloader(true);
  StartRoutine(Publish(mode));
}

// No capture counts as ready; otherwise the routines waiting on this would never get to report a
// result.
bool VornGameEndPopUI::CaptureEncoded() const {
  const ScreenToTexSharing* capture = ScreenToTexSharing::instance();
  return !capture || (!capture->IsCapturing() && !capture->IsEncoding());
}

engine::Routine VornGameEndPopUI::Publish(GameMode mode) {
  co_await engine::Until{[this] { return CaptureEncoded(); }};
  const engine::Texture picture = Picture();
  QPointer<VornGameEndPopUI> self(this);
  auto answered = [self, mode](bool succeeded) {
    if (self) self->Published(succeeded, mode);
  };
  // In challenge mode a missing challenge manager ends in the failure below; the picture is not
  // sent to the gallery instead.
  if (mode == GameMode::challenge) {
    if (VornChallengesManager* challenges = VornChallengesManager::Instance()) {
      challenges->SubmitImageToChallenge(picture, answered);
      co_return;
    }
  } else if (VornGalleryManager* gallery = VornGalleryManager::Instance()) {
    gallery->SubmitImageToGallery(answered, picture);
    co_return;
  }
  engine::Log::Error(QStringLiteral("finish popup: no service to publish to"));
  Published(false, mode);
}

// Ends each publish, whether the service answered or there was none. The flag is cleared before
// the dialogue opens, so the button works again whatever the person answers.
void VornGameEndPopUI::Published(bool succeeded, GameMode mode) {
  SetPublishing(false);
  Preloader(false);
  if (succeeded) {
    QPointer<VornGameEndPopUI> self(this);
    Dialogue(false, QStringLiteral("SUCCESS"),
             mode == GameMode::challenge ? PublishedToChallengeText : PublishedToGalleryText, QStringLiteral("OK"), {},
             [self](bool) {
               if (self) self->ShowRateUsAndChangeScene();
             });
    return;
  }
  Dialogue(true, QStringLiteral("Failed"), SignedIn() ? PublishFailedText : SignedOutText, QStringLiteral("OK"),
           QStringLiteral("Later"), OfferSignIn);
}

// The event is logged on the press, so it also counts shares that later fail or are cancelled.
void VornGameEndPopUI::ShareImagePressed() {
  AnalyticsManager::LogEvent(AnalyticsManager::ImageSharedEvent);
  Preloader(true);
  StartRoutine(AfterEncoding([this] { Share(); }));
}

// `action` is taken by value so that it lives in the coroutine frame across the wait; a reference
// to the caller's temporary would dangle by then.
engine::Routine VornGameEndPopUI::AfterEncoding(std::function<void()> action) {
  co_await engine::Until{[this] { return CaptureEncoded(); }};
  action();
}

void VornGameEndPopUI::Share() {
  const engine::platform::ShareRequest request{ShareText, AppSettings::Current().shareLink, Picture()};
  QPointer<VornGameEndPopUI> self(this);
  SharingServices::Sheet().Share(request, [self](engine::platform::PlatformResult result) {
    // This comes before the check on `self` because the preloader belongs to the shared UI and has
    // to go even if the popup no longer exists.
    Preloader(false);
    if (!self) return;
    if (result.succeeded)
      self->ShowRateUsAndChangeScene();
    else
      Dialogue(true, QStringLiteral("FAILED"), result.error, QStringLiteral("OK"), {});
  });
}

void VornGameEndPopUI::SaveImageToGalleryPressed() {
  QPointer<VornGameEndPopUI> self(this);
  Dialogue(false, QStringLiteral("Save Image"), SaveQuestionText, QStringLiteral("Yes"), QStringLiteral("No"),
           [self](bool yes) {
             // The question may be answered after the popup is gone, so `self` is tested before it
             // is used to start the routine.
             if (!yes || !self) return;
             Preloader(true);
             self->StartRoutine(self->AfterEncoding([self] {
               if (self) self->SaveToGallery();
             }));
           });
}

// Without a GameManager the picture is saved under an empty name. The result dialogues need no
// popup; only the step after a success does.
void VornGameEndPopUI::SaveToGallery() {
  GameManager* game = GameManager::Instance();
  const QString name = game ? game->choosenPage.name : QString();
  QPointer<VornGameEndPopUI> self(this);
  SharingServices::Gallery().Save(Picture(), name, [self](engine::platform::PlatformResult result) {
    if (result.succeeded)
      Dialogue(false, QStringLiteral("Success"), SavedText, QStringLiteral("OK"), {}, [self](bool) {
        if (self) self->ShowRateUsAndChangeScene();
      });
    else
      Dialogue(true, QStringLiteral("Error"), SaveFailedText, QStringLiteral("OK"), {});
    Preloader(false);
  });
}

void VornGameEndPopUI::ContinueButtonPressed() {
  if (GameManager* game = GameManager::Instance()) game->ChangeScene(QStringLiteral("Drawing"));
}

void VornGameEndPopUI::CancelButtonPressed() {
  if (GameManager* game = GameManager::Instance()) game->ChangeScene(QStringLiteral("Main Menu"));
}

void VornGameEndPopUI::ResetButtonPressed() { SetUpImage(); }

// Starts the picture afresh by building a page and making it the game's current one. SetPage is
// reached only with both textures present; on failure a dialogue appears and the current page
// stays.
void VornGameEndPopUI::SetUpImage() {
  GameManager* game = GameManager::Instance();
  VornGameManager* registry = VornGameManager::Instance();
  if (!game || !registry) return;
  std::optional<ColoringPageConfig> page;
  if (registry->currentGameMode == GameMode::challenge) {
    page = FreshPage(game->choosenPage.name, game->GetOutlineTexture());
  } else {
    const CategoriesIdResponse::Image& picture = registry->currentlySelectedNormalPicture;
    // An id of 57 gives "57"; an id of 0 or less means no catalogue picture is selected, and the
    // chosen page's name is used. The outline falls back separately, to the game's own, when the
    // picture has no loaded texture.
    const QString id = picture.id > 0 ? QString::number(picture.id) : game->choosenPage.name;
    page = FreshPage(id, picture.texture && !picture.texture->IsNull() ? *picture.texture : game->GetOutlineTexture());
  }
  if (!page) {
    Dialogue(true, {}, RestartFailedText, QStringLiteral("OK"), {});
    return;
  }
  game->SetPage(*page);
}

// Builds a page carrying no saved colouring. The outline is given, while the region map is looked
// up in the saved images and then in the current page. Returns nullopt if either texture is still
// null.
std::optional<ColoringPageConfig> VornGameEndPopUI::FreshPage(const QString& id, const engine::Texture& outline) const {
  GameManager* game = GameManager::Instance();
  ColoringPageConfig page;
  page.name = id;
  page.scratchID = id;
  page.UniqueId = VornImagesManager::ProductName() + QLatin1Char('_') + id;
  page.OutlineTexture = outline;
  // The region map comes from the artwork just saved, as the page that was coloured had it.
  if (VornImagesManager* store = VornImagesManager::Instance(); store && game) {
    for (const SavedImage& saved : store->Images().savedImagesList) {
      // The match is on the unique id of the page that was being coloured, not on the one just
      // composed for the new page, as the two can differ.
      if (saved.imageInternalId != game->choosenPage.UniqueId) continue;
      QString error;
      std::optional<engine::Texture> region;
      if (const auto bytes = engine::AtomicFile::Read(saved.GetRegionImagePath(), &error))
        region = engine::Texture::Decode(*bytes, &error);
      if (region) {
        // Point filtering keeps the map's exact values; smoothing would mix those of neighbouring
        // regions along their borders.
        region->SetFilter(engine::FilterMode::Point);
        page.RegionTexture = *region;
      } else {
        engine::Log::Warning(QStringLiteral("restart: the saved region map %1 does not read (%2)")
                                 .arg(saved.GetRegionImagePath(), error));
      }
      // Stops at the first match even if its map could not be read; the copy in memory is then
      // tried below.
      break;
    }
  }
  // An artwork whose files went missing still has its page's own map in memory.
  if (page.RegionTexture.IsNull() && game) page.RegionTexture = game->choosenPage.RegionTexture;
  if (page.OutlineTexture.IsNull() || page.RegionTexture.IsNull()) return std::nullopt;
  return page;
}

}  // namespace app

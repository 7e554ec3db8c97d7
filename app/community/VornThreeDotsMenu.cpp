/*
 * Carries out the three-dots menu's actions on the picture whose menu was opened: share it, save
 * it, or colour its design. The picture, its texture and the wall mode are read from the gallery
 * and game managers, which must have been set before the menu is used. Colouring takes one of two
 * paths, a lookup by scratch id for gallery artworks or a search through the challenge's designs
 * for entries, and each ends in a routine that opens the result. The `opening` flag spans the
 * lookup and the downloads and turns away further presses meanwhile.
 */
#include "app/community/VornThreeDotsMenu.h"

#include <QPointer>

#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/CatalogueUi.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/community/ChallengeDesignOpener.h"
#include "app/community/VornGalleryManager.h"
#include "app/community/VornWallCellUI.h"
#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/DesktopPhotoGallery.h"
#include "engine/platform/DesktopShareSheet.h"

namespace app {

namespace {

// GETs `url` as a point-sampled texture (line art and region maps are never blended); a null
// texture when it did not come.
engine::Routine DownloadPointSampled(QString url, engine::Texture& into) {
  // The request lives in the routine's own frame, which lasts across the wait, so it needs no
  // owner. The url is taken by value for the same reason, while `into` is a reference and must
  // outlive the routine.
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(url));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.DownloadTexture(engine::FilterMode::Point);
  request.Send();
  co_await request;
  // Emptying the target first means that a failed download leaves a null texture, not the one of
  // the picture opened before; OpenPicture relies on this.
  into = {};
  if (request.StatusCode() == 200 && request.IsSuccess() && request.GetTexture()) {
    into = *request.GetTexture();
    into.SetFilter(engine::FilterMode::Point);
  } else {
    engine::Log::Warning(QStringLiteral("three dots: %1 did not download: %2").arg(url, request.ErrorText()));
  }
}

void Tell(const QString& text) {
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowDialogue(false, {}, text, QStringLiteral("OK"), {}, nullptr);
}

}  // namespace

VornThreeDotsMenu::VornThreeDotsMenu(QObject* parent) : engine::Component(parent) {}

// Replaces the desktop share sheet and photo gallery; a null argument brings the desktop one back.
// The services aren't copied, so they must outlive their use here.
void VornThreeDotsMenu::UseServices(engine::platform::ShareSheet* sheet, engine::platform::PhotoGallery* gallery) {
  sheetOverride = sheet;
  galleryOverride = gallery;
}

// The desktop sheet is created on the first call and then kept for the rest of the run.
engine::platform::ShareSheet& VornThreeDotsMenu::Sheet() {
  static engine::platform::DesktopShareSheet desktop;
  return sheetOverride ? *sheetOverride : desktop;
}

engine::platform::PhotoGallery& VornThreeDotsMenu::Gallery() {
  static engine::platform::DesktopPhotoGallery desktop;
  return galleryOverride ? *galleryOverride : desktop;
}

// A successful share ends silently, and only a failure brings up a dialogue.
void VornThreeDotsMenu::ShareImagePressed() {
  const VornGameManager* game = VornGameManager::Instance();
  if (!game) return;
  emit done();
  engine::platform::ShareRequest share{ShareText, AppSettings::Current().shareLink, game->currentlyClickedWallImageTexture};
  Sheet().Share(share, [](engine::platform::PlatformResult result) {
    if (!result.succeeded) Tell(result.error);
  });
}

void VornThreeDotsMenu::SaveImageToGalleryPressed() {
  VornUIUtilites* ui = VornUIUtilites::Instance();
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!ui || !gallery) return;
  emit done();
  // The picture and its name as they are now: another cell may open the menu before "Yes".
  const engine::Texture image = VornGameManager::Instance() ? VornGameManager::Instance()->currentlyClickedWallImageTexture
                                                            : engine::Texture();
  // The gallery artwork is looked at first, then the challenge entry, and the product name serves
  // when neither is set.
  const QString name = gallery->currentWallCellImage   ? VornWallCellUI::GetImageSaveName(*gallery->currentWallCellImage)
                       : gallery->currentWallCellEntry ? VornWallCellUI::GetImageSaveName(*gallery->currentWallCellEntry)
                                                       : VornImagesManager::ProductName();
  ui->ShowDialogue(false, {}, QStringLiteral("Would you like to save this image to your gallery ?"),
                   QStringLiteral("Yes"), QStringLiteral("No"), [image, name](bool yes) {
                     // Nothing is written and no preloader appears until the user says yes. The
                     // callback uses no member of this menu, so it still works if the menu is gone
                     // by then.
                     if (!yes) return;
                     if (VornUIUtilites* busy = VornUIUtilites::Instance()) busy->ShowPreloader();
                     Gallery().Save(image, name, [](engine::platform::PlatformResult result) {
                       Tell(result.succeeded ? QStringLiteral("Image Saved.") : QStringLiteral("Image saving failed."));
                       // The preloader is taken down whether the save worked or not.
                       if (VornUIUtilites* busy = VornUIUtilites::Instance()) busy->HidePreloader();
                     });
                   });
}

// Every early return comes before `opening` is set, so none of them can leave the menu blocked.
// Once it is set, each way out of the lookup has to clear it or hand over to the routine that
// does.
void VornThreeDotsMenu::ColourItPressed() {
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  VornImagesManager* images = VornImagesManager::Instance();
  const VornGameManager* game = VornGameManager::Instance();
  if (!gallery || !images || !game || opening) return;
  emit done();
  // In challenge mode the picture is an entry, which has no gallery record, so it goes its own way
  // through the challenge's designs.
  if (game->wallShowingMode == WallShowingMode::challenge) {
    if (gallery->currentWallCellEntry) ColourChallengeDesign(*gallery->currentWallCellEntry);
    return;
  }
  if (!gallery->currentWallCellImage) return;
  opening = true;
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  QPointer<VornThreeDotsMenu> self(this);
  images->GetImageModelWithScratchID(QString::number(gallery->currentWallCellImage->scratch.id),
                                     [self](std::optional<CategoriesIdResponse::Image> picture) {
                                       if (!self) return;
                                       if (!picture) {
                                         // The lookup has told the user why.
                                         self->opening = false;
                                         if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
                                         return;
                                       }
                                       // The record is stored in the member before the routine
                                       // starts, because OpenPicture takes its addresses and id
                                       // from there.
                                       self->currentImage = std::move(picture);
                                       self->StartRoutine(self->OpenPicture());
                                     });
}

// The sign-in check stands before the flag and the preloader, so a user who is sent to sign in
// finds neither left on.
void VornThreeDotsMenu::ColourChallengeDesign(const ChallengePicture& entry) {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  if (!challenges || ChallengeDesignOpener::AskToSignIn()) return;
  opening = true;
  if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  QPointer<VornThreeDotsMenu> self(this);
  // The entry names its design by its scratch id: the challenge's designs are looked through.
  challenges->GetSingleServerImageForChallenge(
      100, VornChallengesManager::Page::first, Ordering::recent, QString::number(entry.challenge_id), entry.scratch_id,
      [self](std::optional<ChallengePicture> design) {
        if (!self) return;
        if (!design) {
          self->opening = false;
          if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
          Tell(DesignMissingText);
          return;
        }
        // OpenDesign takes no argument and reads the design from this member, so it must be set
        // first.
        self->picture = design;
        self->StartRoutine(self->OpenDesign());
      });
}

engine::Routine VornThreeDotsMenu::OpenDesign() {
  // A local copy keeps the design unchanged while the routine waits, whatever the member holds by
  // then.
  const ChallengePicture design = *picture;
  co_await ChallengeDesignOpener::Open(design);
  opening = false;
}

// Fetches the outline and then the region map, and goes on only if both came; with one missing the
// user gets a message and the current selection stays untouched. After that it builds the page
// configuration, selects the picture in the game manager and hands the page over.
engine::Routine VornThreeDotsMenu::OpenPicture() {
  co_await DownloadPointSampled(currentImage->outline, outlineTexture);
  co_await DownloadPointSampled(currentImage->region, regionTexture);
  opening = false;
  VornUIUtilites* ui = VornUIUtilites::Instance();
  if (outlineTexture.IsNull() || regionTexture.IsNull()) {
    if (ui) ui->HidePreloader();
    Tell(QStringLiteral("The picture could not be downloaded. Please try again."));
    co_return;
  }
  currentImage->texture = std::make_shared<engine::Texture>(outlineTexture);
  currentImage->loaded = true;
  const QString id = QString::number(currentImage->id);
  // Starting from a fresh configuration keeps settings of the previous picture out. For the id 42
  // the name is "42" and the unique id is the product name followed by "_42".
  coloringPage = ColoringPageConfig();
  coloringPage.name = id;
  coloringPage.UniqueId = VornImagesManager::ProductName() + QLatin1Char('_') + id;
  coloringPage.scratchID = id;
  coloringPage.OutlineTexture = outlineTexture;
  coloringPage.RegionTexture = regionTexture;
  // Clears the selected saved image, so that the picture opens as a new one and not as a saved
  // work.
  CatalogueUi::SetSelectedSavedImage(std::nullopt);
  co_await engine::NextFrame{};
  // The selected picture and the game mode are set before SetPage, so code that reads them while
  // the page is set up finds the new values.
  if (VornGameManager* game = VornGameManager::Instance()) {
    game->currentlySelectedNormalPicture = *currentImage;
    game->currentGameMode = GameMode::normal;
  }
  if (GameManager* manager = GameManager::Instance()) manager->SetPage(coloringPage);
  if (ui) ui->HidePreloader();
}

}  // namespace app

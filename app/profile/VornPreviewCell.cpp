/*
 * Shows one saved artwork, reopens it for colouring or deletes it. InitCell copies the shared
 * selection into the cell, so a later Select does not change what the buttons act on. Reopen reads
 * the artwork's layers one after another, fills a page configuration and hands it to GameManager.
 * While those files are being read, the reopening flag turns away a second press and a deletion.
 */
#include "app/profile/VornPreviewCell.h"

#include "app/accounts/VornUserManager.h"
#include "app/artworks/ColourLayerRestorer.h"
#include "app/artworks/VornImagesManager.h"
#include "app/core/ColoringPageConfig.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/imports/ImportedPictures.h"
#include "app/imports/PictureImport.h"
#include "app/profile/VornProfileManagerUI.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/TextRef.h"

namespace app {

namespace {

// Reads and decodes a file off the GUI thread, point-sampled: areas and lines must stay crisp.
engine::Routine ReadTexture(QString path, std::optional<engine::Texture>& into) {
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl::fromLocalFile(path));
  request.DownloadTexture(engine::FilterMode::Point);
  request.Send();
  co_await request;
  // On failure the target stays as it was, so callers pass an empty optional and test it
  // afterwards. It lives in the caller's own frame, which is suspended until this routine ends, so
  // the reference stays valid.
  if (request.IsSuccess() && request.GetTexture()) into = *request.GetTexture();
  else engine::Log::Warning(QStringLiteral("preview: %1 does not read").arg(path));
}

void Dialogue(const QString& text) {
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowDialogue(false, {}, text, QStringLiteral("OK"), {}, nullptr);
}

}  // namespace

void VornPreviewCell::InitCell() {
  savedImage = selected;
  const VornUserManager* users = VornUserManager::Instance();
  engine::ui::TextRef(usernameText).SetPlainText(users ? users->Username() : QString());
  GetAndSetImage();
}

void VornPreviewCell::GetAndSetImage() {
  // An icon still loading for the previous artwork would otherwise land on top of the new one.
  if (iconLoad) StopRoutine(iconLoad);
  engine::ui::RawImageRef(mainImage).SetTexture({});
  if (savedImage) iconLoad = StartRoutine(ShowIcon(savedImage->GetIconImagePath()));
}

engine::Routine VornPreviewCell::ShowIcon(QString path) {
  std::optional<engine::Texture> icon;
  co_await ReadTexture(path, icon);
  iconLoad = 0;
  if (!icon) co_return;
  // ReadTexture asks for point sampling, which suits the layers; the icon is switched to smooth
  // filtering.
  icon->SetFilter(engine::FilterMode::Bilinear);
  engine::ui::RawImageRef image(mainImage);
  image.SetAspect(engine::ui::Aspect::Preserve);
  image.SetTexture(*icon);
}

void VornPreviewCell::ColorItPressed() {
  if (!savedImage || reopening) return;
  reopening = true;
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  // The routine gets its own copy of the artwork, so an InitCell during its waits cannot swap the
  // files halfway through.
  StartRoutine(Reopen(*savedImage));
}

engine::Routine VornPreviewCell::Reopen(SavedImage image) {
  // A save still being written may be the very files about to be read.
  co_await engine::Until{[] {
    const VornImagesManager* store = VornImagesManager::Instance();
    return !store || !store->isWriteInProgress();
  }};
  std::optional<engine::Texture> outline, region, colours;
  co_await ReadTexture(image.GetMainOutlinePath(), outline);
  co_await ReadTexture(image.GetRegionImagePath(), region);
  co_await ReadTexture(image.GetMainImagePath(), colours);
  reopening = false;
  auto* ui = VornUIUtilites::Instance();
  // Outline and region are both required. Missing colours alone do not stop the reopening.
  if (!outline || !region) {
    if (ui) ui->HidePreloader();
    Dialogue(MissingFilesText);
    co_return;
  }
  ColoringPageConfig page;
  // With server id "41" and image name "cat", name is "41" and scratchID "cat"; with an empty
  // server id both are "cat".
  page.name = image.imageServerId.isEmpty() ? image.imageName : image.imageServerId;
  page.scratchID = image.imageName;
  page.UniqueId = image.imageInternalId;
  page.OutlineTexture = *outline;
  page.RegionTexture = *region;
  if (colours) {
    page.StartImageTexture = *colours;
  } else {
    // As when continuing from the catalogue: the colours come back from the preview where they can.
    const std::optional<QImage> restored = ColourLayerRestorer::FromFiles(image);
    // When nothing can be restored, StartImageTexture keeps its default and the dialogue shows the
    // other text; the page opens either way.
    if (restored) page.StartImageTexture = engine::Texture(*restored, engine::FilterMode::Point);
    Dialogue(restored ? ColourLayerRestorer::RestoredText : ColourLayerRestorer::LostText);
  }
  VornGameManager* game = VornGameManager::Instance();
  if (game) game->currentGameMode = image.isChallengeImage ? GameMode::challenge : GameMode::normal;
  // Challenge images skip this delay; for the others the preloader stays up through it.
  if (!image.isChallengeImage) co_await engine::Seconds{NormalOpenDelaySeconds};
  if (ui) ui->HidePreloader();
  Hide();
  if (GameManager* manager = GameManager::Instance()) manager->SetPage(page);
  else engine::Log::Error(QStringLiteral("preview: no GameManager to open artwork %1 with").arg(image.imageInternalId));
}

void VornPreviewCell::DeletePressed() {
  auto* ui = VornUIUtilites::Instance();
  if (!savedImage || reopening || !ui) return;
  // The answer comes later, when the cell may show another artwork or be gone. The copy keeps the
  // deletion on the artwork the question was about, and the guarded pointer is needed only for
  // hiding.
  const SavedImage artwork = *savedImage;
  QPointer<VornPreviewCell> self(this);
  ui->ShowDialogue(false, {}, DeleteQuestion, QStringLiteral("Delete"), QStringLiteral("Keep"), [self, artwork](bool ok) {
    if (!ok) return;
    VornImagesManager* store = VornImagesManager::Instance();
    // A deletion that does not succeed ends here, leaving the preview open and showing no toast.
    if (!store || !store->DeleteSavedImage(artwork.imageInternalId)) return;
    // A picture of the person's own goes with its last artwork.
    ImportedPictures::ArtworkDeleted(artwork, PictureImport::Shared()->Folder());
    if (self) self->Hide();
    // The list is rebuilt only if the profile page is showing local artworks at that moment.
    if (VornProfileManagerUI* page = VornProfileManagerUI::Instance();
        page && page->IsShowingLocalArt())
      page->AllArtworksPressed();
    if (auto* utilities = VornUIUtilites::Instance()) utilities->ShowToast(DeletedText);
  });
}

void VornPreviewCell::Hide() {
  // A host that is missing or is no ScreenElement casts to null, and nothing is hidden.
  if (auto* element = qobject_cast<engine::ui::ScreenElement*>(HostItem())) element->Hide();
}

}  // namespace app

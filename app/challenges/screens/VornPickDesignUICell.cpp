#include "app/challenges/screens/VornPickDesignUICell.h"

#include "app/accounts/VornUserManager.h"
#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/CatalogueUi.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

namespace {

// The line art or region map of a design, point-sampled so no colour bleeds between areas.
engine::Routine Download(QString address, std::optional<engine::Texture>& into) {
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(address));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.DownloadTexture(engine::FilterMode::Point);
  request.Send();
  co_await request;
  if (request.StatusCode() == 200 && request.GetTexture()) into = *request.GetTexture();
  else engine::Log::Warning(QStringLiteral("challenges: design %1 did not download: %2").arg(address, request.ErrorText()));
}

}  // namespace

VornPickDesignUICell::VornPickDesignUICell(QObject* parent) : ChallengePictureCell(PreviewLoader::Cache::Use, parent) {}

void VornPickDesignUICell::Clicked() {
  CatalogueUi::SetSelectedSavedImage(std::nullopt);
  VornUIUtilites* ui = VornUIUtilites::Instance();
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->IsSignedIn()) {
    if (ui)
      ui->ShowDialogue(false, {}, QStringLiteral("Please login to access content"), QStringLiteral("Sign In"),
                       QStringLiteral("Later"), [](bool signIn) {
                         if (VornUIUtilites* shown = VornUIUtilites::Instance(); shown && signIn) shown->ShowSignUpInUI();
                       });
    return;
  }
  if (clicked || !picture) return;
  clicked = true;
  emit changed();
  if (ui) ui->ShowPreloader();
  StartRoutine(StartSceneChangeProcess(*picture));
}

void VornPickDesignUICell::ShowInspiration() {
  VornGameManager* selection = VornGameManager::Instance();
  if (!picture || !selection) return;
  selection->currentlySelectedChallengePicture = *picture;
  selection->currentGameMode = GameMode::challenge;
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("Inspiration"), QStringLiteral("Menu"));
}

engine::Routine VornPickDesignUICell::StartSceneChangeProcess(ChallengePicture entry) {
  std::optional<engine::Texture> outline;
  std::optional<engine::Texture> region;
  co_await Download(entry.outline, outline);
  if (outline) {
    if (VornGameManager* selection = VornGameManager::Instance()) {
      selection->currentlySelectedChallengePicture = entry;
      selection->currentGameMode = GameMode::challenge;
    }
    co_await Download(entry.region, region);
  }
  if (!outline || !region) {
    // No page opens without both pictures.
    if (VornUIUtilites* ui = VornUIUtilites::Instance()) {
      ui->HidePreloader();
      ui->ShowDialogue(true, {}, DownloadFailedText, QStringLiteral("OK"), {}, nullptr);
    }
    co_return;
  }
  const QString id = QString::number(entry.id);
  coloringPage = ColoringPageConfig{};
  coloringPage.name = id;
  coloringPage.UniqueId = VornImagesManager::ProductName() + QLatin1Char('_') + id;
  coloringPage.OutlineTexture = *outline;
  coloringPage.RegionTexture = *region;
  coloringPage.scratchID = id;
  // The busy indicator stays up through the pause, so the tap is seen to have been taken.
  co_await engine::Seconds{2.0};
  if (GameManager* game = GameManager::Instance()) game->SetPage(coloringPage);
  else if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
}

}  // namespace app

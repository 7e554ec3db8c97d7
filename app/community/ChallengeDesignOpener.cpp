/*
 * Fetches the two pictures of a challenge design one after the other and builds a colouring page
 * from them. Open() waits for each Download(), which reports failure by leaving its optional
 * empty. If either is empty, the preloader is hidden, a dialogue tells the user and no page is
 * set. Otherwise the page goes to GameManager after a pause. AskToSignIn() stands apart: callers
 * can use it to find out whether to go on at all.
 */
#include "app/community/ChallengeDesignOpener.h"

#include <optional>

#include "app/accounts/VornUserManager.h"
#include "app/artworks/VornImagesManager.h"
#include "app/core/ColoringPageConfig.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace app {

namespace {

// The line art or region map of a design, point-sampled so no colour bleeds between areas.
engine::Routine Download(QString address, std::optional<engine::Texture>& into) {
  // `address` is a copy that lives as long as the routine. `into` is a reference, so the caller's
  // optional must outlive the wait; Open() keeps both in its own frame while it awaits.
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(address));
  request.SetCache(engine::WebRequest::Cache::Off);
  request.DownloadTexture(engine::FilterMode::Point);
  request.Send();
  co_await request;
  if (request.StatusCode() == 200 && request.GetTexture()) into = *request.GetTexture();
  else engine::Log::Warning(QStringLiteral("challenges: design %1 did not download: %2").arg(address, request.ErrorText()));
}

}  // namespace

bool ChallengeDesignOpener::AskToSignIn() {
  // A missing user manager counts as signed out, so the result is true then too, even if there is
  // no UI to show the dialogue.
  VornUserManager* users = VornUserManager::Instance();
  if (users && users->IsSignedIn()) return false;
  if (VornUIUtilites* ui = VornUIUtilites::Instance())
    ui->ShowDialogue(false, {}, QStringLiteral("Please login to access content"), QStringLiteral("Sign In"),
                     QStringLiteral("Later"), [](bool signIn) {
                       // The UI is looked up again because the user answers long after the
                       // question was put, and it may be gone by then. Choosing "Later" passes
                       // false and does nothing more.
                       if (VornUIUtilites* shown = VornUIUtilites::Instance(); shown && signIn) shown->ShowSignUpInUI();
                     });
  return true;
}

engine::Routine ChallengeDesignOpener::Open(ChallengePicture design) {
  std::optional<engine::Texture> outline;
  std::optional<engine::Texture> region;
  co_await Download(design.outline, outline);
  // The region map is requested only once the line art is here, so a failed first download costs
  // no second one.
  if (outline) {
    if (VornGameManager* selection = VornGameManager::Instance()) {
      selection->currentlySelectedChallengePicture = design;
      selection->currentGameMode = GameMode::challenge;
    }
    co_await Download(design.region, region);
  }
  if (!outline || !region) {
    if (VornUIUtilites* ui = VornUIUtilites::Instance()) {
      ui->HidePreloader();
      ui->ShowDialogue(true, {}, DownloadFailedText, QStringLiteral("OK"), {}, nullptr);
    }
    co_return;
  }
  const QString id = QString::number(design.id);
  // The design's number identifies the page throughout: design 42 gets the name and scratchID
  // "42", and a UniqueId of the product name followed by "_42".
  ColoringPageConfig page;
  page.name = id;
  page.UniqueId = VornImagesManager::ProductName() + QLatin1Char('_') + id;
  page.OutlineTexture = *outline;
  page.RegionTexture = *region;
  page.scratchID = id;
  co_await engine::Seconds{2.0};
  // On success the preloader is left up for the page load; it is hidden here only when there is no
  // GameManager to take the page.
  if (GameManager* game = GameManager::Instance()) game->SetPage(page);
  else if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->HidePreloader();
}

}  // namespace app

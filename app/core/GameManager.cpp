/*
 * Loads the category list and opens a page for colouring, each in a routine that can wait across
 * frames. InitDatas runs at the start and again when the main menu becomes active; SetPage starts
 * the opening, which ends by changing to the "Drawing" scene. Both keep their routine's id so that
 * a new request stops the old one before it can write to the shared state. A load that leaves no
 * list may lead to the offer of a fresh embedded catalogue, and accepting it loads again.
 */
#include "app/core/GameManager.h"

#include <QPointer>

#include "app/core/AppCore.h"
#include "app/core/AppSettings.h"
#include "app/core/EmbeddedBackend.h"
#include "app/core/Loading.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace app {

QString GameManager::CategoriesUrl() const {
  // An address set on this component wins over the one in the settings. Resolving on each call
  // picks up a base address that changed in between, as after a fresh start of the embedded
  // server.
  return AppSettings::Current().Resolve(categoriesUrl.isEmpty() ? AppSettings::Current().categoriesUrl
                                                                : categoriesUrl);
}

QString GameManager::ImagesUrl() const {
  return AppSettings::Current().Resolve(imagesUrl.isEmpty() ? AppSettings::Current().imagesUrl : imagesUrl);
}

QStringList GameManager::CategoryNames() const {
  QStringList names;
  for (const auto& category : categoriesResponse.results) names << category.name;
  return names;
}

QString GameManager::CategoryPageUrl(int categoryId) const {
  return CatalogueLoading::CategoryPageUrl(ImagesUrl(), categoryId, pageSize);
}

bool GameManager::ClaimInstance() {
  // The announcement waits until the base class has accepted this object; a rejected duplicate
  // must not announce itself.
  if (!PersistentSingleton::ClaimInstance()) return false;
  AppCore::Get().Announce();
  return true;
}

void GameManager::Start() {
  if (auto* scenes = engine::SceneManager::Instance()) {
    connect(scenes, &engine::SceneManager::activeSceneChanged, this, [this](const QString& name) {
      // The rows died with the previous menu; each return builds them again from a fresh list.
      if (name == QLatin1String("Main Menu")) InitDatas();
    });
  }
  InitDatas();
}

void GameManager::InitDatas() {
  if (categoryLoad) StopRoutine(categoryLoad);
  loadingCategories = true;
  emit loadingChanged();
  categoryLoad = StartRoutine(RequestCategoryData());
}

engine::Routine GameManager::RequestCategoryData() {
  // Starting from KeptPrevious makes an outcome that is not written count as a failed load.
  CatalogueLoading::Outcome outcome = CatalogueLoading::Outcome::KeptPrevious;
  co_await CatalogueLoading::RequestingCategories(CategoriesUrl(), categoriesResponse, outcome);
  // Never set back to false: once a list has been had, later failed loads still send
  // categoriesReady. The offline flag is stricter, as only Loaded clears it.
  if (outcome != CatalogueLoading::Outcome::KeptPrevious) hasCategories = true;
  offline = outcome != CatalogueLoading::Outcome::Loaded;
  totalCategories = int(categoriesResponse.results.size());
  loadingCategories = false;
  // The signals come after the fields are set, so handlers read the new state.
  emit loadingChanged();
  emit categoriesChanged();
  if (hasCategories) emit categoriesReady();
  // Only the embedded server's own catalogue can be started afresh; a configured backend is not ours to reset.
  if (!hasCategories && AppSettings::Current().baseUrl.trimmed().isEmpty() && EmbeddedBackend::DatabaseMayBeDamaged())
    OfferFreshCatalogue();
}

void GameManager::OfferFreshCatalogue() {
  VornUIUtilites* ui = VornUIUtilites::Instance();
  // Without a UI the flag stays false, so a later failed load can still make the offer.
  if (freshCatalogueOffered || !ui) return;
  freshCatalogueOffered = true;
  engine::Log::Error(QStringLiteral("the embedded catalogue did not start: %1").arg(EmbeddedBackend::StartFailure()));
  // The answer may come after this manager is gone; the guarded pointer is then null and the
  // callback does nothing.
  QPointer<GameManager> self(this);
  ui->ShowDialogue(true, {}, DamagedCatalogueText, QStringLiteral("Start afresh"), QStringLiteral("Not now"),
                   [self](bool ok) {
                     if (!ok || !self) return;
                     // Works on a copy, as StartAfresh writes the new address into it; the current
                     // settings change only on success.
                     AppSettings settings = AppSettings::Current();
                     QString keptAs, error;
                     const bool started = EmbeddedBackend::StartAfresh(settings.baseUrl, &keptAs, &error);
                     VornUIUtilites* ui = VornUIUtilites::Instance();
                     if (!started) {
                       engine::Log::Error(QStringLiteral("the catalogue could not start afresh: %1").arg(error));
                       if (ui) ui->ShowDialogue(true, {}, FreshCatalogueFailedText, QStringLiteral("OK"), {}, nullptr);
                       return;
                     }
                     // Must come before InitDatas, whose request address is resolved from the
                     // current settings.
                     AppSettings::Set(settings);
                     if (ui) ui->ShowToast(FreshCatalogueText);
                     self->InitDatas();
                   });
}

void GameManager::ChangeScene(const QString& sceneName) {
  if (auto* scenes = engine::SceneManager::Instance()) scenes->LoadScene(sceneName);
}

void GameManager::SetPage(const ColoringPageConfig& page) {
  // Stored before the routine starts, because OpenPage reads the page from this field.
  choosenPage = page;
  if (pageOpening) StopRoutine(pageOpening);
  pageOpening = StartRoutine(OpenPage());
}

engine::Texture GameManager::GetNewWhiteTexture(int x, int y) {
  return engine::Texture::NewWhiteTransparent(x, y);
}

engine::Routine GameManager::OpenPage() {
  if (auto* ui = VornUIUtilites::Instance()) ui->ShowPreloader();
  // Each wait lets a frame finish, so the preloader and the bar's progress can show before the
  // region texture is read.
  co_await engine::EndOfFrame{};
  if (Loading::instance) Loading::instance->SetLoad(0.75);
  co_await engine::EndOfFrame{};
  const engine::Texture& region = choosenPage.RegionTexture;
  // The blank layer takes the region texture's size so that the two match pixel for pixel.
  if (!choosenPage.HasStartImage())
    choosenPage.StartImageTexture = GetNewWhiteTexture(region.Width(), region.Height());
  regionColors = RegionColors(region);
  if (Loading::instance) Loading::instance->SetLoad(1.0);
  co_await engine::EndOfFrame{};
  if (auto* ui = VornUIUtilites::Instance()) ui->HidePreloader();
  // Cleared before the signal, so a SetPage call from a pageOpened handler does not stop this
  // routine while it is still running.
  pageOpening = 0;
  ChangeScene(QStringLiteral("Drawing"));
  emit pageOpened();
}

}  // namespace app

/*
 * Keeps the menu's tabs, library rows and adverts in step, with GameManager holding the category
 * list and the last tab. Start waits for the list, Initialize turns it into rows once, and the row
 * methods then work on that one shared list. Tab changes made from here are clicks on the tab
 * buttons, while HideMainElementsExceptMe stores the index that ClickPreviousTab reads back on a
 * later visit. Rows and tabs are held by weak pointers, so the loops skip those already destroyed.
 */
#include "app/catalogue/MenuController.h"

#include "app/ads/VornAdsManager.h"
#include "app/ads/VornInternalAdsManager.h"
#include "app/catalogue/CategoryToggler.h"
#include "app/catalogue/CustomImageContainer.h"
#include "app/catalogue/ImageCategoryContainer.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "engine/core/Log.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/ToggleRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

namespace {

// Returns a reference to the one shared pointer, so Awake and the teardown code can assign through
// it.
MenuController*& Current() {
  static MenuController* current = nullptr;
  return current;
}

}  // namespace

MenuController::MenuController(QObject* parent) : engine::Component(parent) {}

MenuController::~MenuController() {
  // Cleared only while it still points here: if a newer menu has already run Awake, its
  // registration must survive the old one's teardown. OnDestroy makes the same check, so either
  // may run first.
  if (Current() == this) Current() = nullptr;
}

MenuController* MenuController::Instance() { return Current(); }

void MenuController::Awake() {
  Current() = this;
}

void MenuController::Start() {
  if (VornAdsManager* ads = VornAdsManager::Instance()) ads->ShowBanner();
  if (VornInternalAdsManager* houseAds = VornInternalAdsManager::Instance())
    connect(houseAds, &VornInternalAdsManager::innerLinkOpened, this, &MenuController::OpenInnerLink,
            Qt::UniqueConnection);
  GameManager* game = GameManager::Instance();
  if (!game) {
    engine::Log::Error(QStringLiteral("main menu: no GameManager, so no catalogue to show"));
    return;
  }
  // The subscription covers a list that arrives later, the check below one that is already there.
  // If both happen, the `initialized` flag makes the second call do nothing.
  connect(game, &GameManager::categoriesReady, this, &MenuController::Initialize, Qt::UniqueConnection);
  // A list answered from the response cache may have come before this first frame.
  if (!game->LoadingCategories() && game->TotalCategories() > 0) Initialize();
}

void MenuController::OnDestroy() {
  if (Current() == this) Current() = nullptr;
}

ImageCategoryContainer* MenuController::MakeRow() {
  if (!categoryRowTemplate || !categoryRowParent) {
    engine::Log::Error(QStringLiteral("main menu: no category row template or place for the rows"));
    return nullptr;
  }
  auto made = engine::ui::Instantiate<ImageCategoryContainer>(*categoryRowTemplate, *categoryRowParent);
  if (!made) {
    engine::Log::Error(QStringLiteral("main menu: the category row template made no row: %1").arg(made.error));
    return nullptr;
  }
  // Handed over here so that the row has its tab template before the caller runs the row's own
  // Initialize.
  made.object->UseTabTemplate(togglerTemplate, togglerParent);
  return made.object;
}

void MenuController::Initialize() {
  if (initialized) return;
  GameManager* game = GameManager::Instance();
  if (!game) return;
  // Set before any row is built, so a repeated categoriesReady cannot append the rows a second
  // time. Without a GameManager the flag stays false and a later call can still build.
  initialized = true;
  for (const CategoriesResponse::Category& category : game->categoriesResponse.results) {
    ImageCategoryContainer* row = MakeRow();
    // A failed row ends the category loop, but the special rows below are still added and
    // rowsChanged is still emitted.
    if (!row) break;
    row->Initialize(category);
    listImageCategory.append(row);
  }
  for (ImageCategoryContainer* special : {static_cast<ImageCategoryContainer*>(newImageContainer.data()),
                                         static_cast<ImageCategoryContainer*>(popularImageContainer.data())}) {
    if (!special) continue;
    listImageCategory.append(special);
    special->Initialize({});
  }
  if (featuredImageContainer) {
    listImageCategory.append(featuredImageContainer);
    featuredImageContainer->Initialize({});
  }
  emit rowsChanged();
}

// Marks tab `myIndex` and hides the other pages; it does not show the chosen page itself. With
// four pages and index 2, pages 0, 1 and 3 hide at once, tab 2 is switched on and 2 becomes the
// last tab.
void MenuController::HideMainElementsExceptMe(int myIndex) {
  for (int i = 0; i < mainElements.size(); ++i) {
    QObject* tab = i < tabbedTabs.size() ? tabbedTabs[i] : nullptr;
    if (i != myIndex) {
      engine::ui::ToggleRef(tab).SetOn(false);
      if (auto* page = qobject_cast<engine::ui::ScreenElement*>(mainElements[i]))
        page->Hide(engine::ui::Animation::Instant);
    } else {
      engine::ui::ToggleRef(tab).SetOn(true);
    }
  }
  for (QObject* other : otherElements)
    if (auto* page = qobject_cast<engine::ui::ScreenElement*>(other)) page->Hide(engine::ui::Animation::Animated);
  if (GameManager* game = GameManager::Instance()) game->lastTab = GameManager::LastPressedTab(myIndex);
}

ImageCategoryContainer* MenuController::RowOf(int catId) const {
  for (const auto& row : listImageCategory) {
    // Special rows are initialised with an empty category, so their catID must not take part in
    // the search.
    if (!row || row == newImageContainer || row == popularImageContainer || row == featuredImageContainer) continue;
    if (row->catID == catId) return row;
  }
  return nullptr;
}

void MenuController::ShowForcedCategory(int catId) {
  ImageCategoryContainer* row = RowOf(catId);
  if (!row) return;
  // The lookup comes first so that an unknown id leaves the open row alone. Hiding must precede
  // ToggleElement, because it also unchecks this row's own toggle.
  HideAllCategory();
  if (CategoryToggler* tab = row->Toggler()) tab->ToggleElement(true);
  // A row opened this way may never have been opened by its tab: let it ask for its first page.
  row->FirstRetrieval();
}

void MenuController::HideAllCategory() {
  for (const auto& row : listImageCategory) {
    if (!row) continue;
    row->StopLoading();
    if (auto* element = row->UiElement()) element->Hide(engine::ui::Animation::Animated);
  }
  UncheckAllToggles();
}

void MenuController::UncheckAllToggles() {
  for (const auto& row : listImageCategory) {
    if (!row) continue;
    if (auto* element = row->UiElement()) element->Hide(engine::ui::Animation::Animated);
    row->HideToggle();
  }
  // Until Initialize has run, the list does not contain the special rows, so they are also reached
  // through their own pointers.
  for (ImageCategoryContainer* special : {static_cast<ImageCategoryContainer*>(newImageContainer.data()),
                                         static_cast<ImageCategoryContainer*>(popularImageContainer.data()),
                                         featuredImageContainer.data()})
    if (special) special->HideToggle();
}

void MenuController::LibraryAnimating(bool animatingIn) {
  if (VornAdsManager* ads = VornAdsManager::Instance()) ads->ShowBanner();
  if (animatingIn) {
    for (const auto& row : listImageCategory) {
      // Takes the first match in list order: if rows 1 and 3 are both marked as downloading, row 1
      // resumes and row 3 stays paused.
      if (row && row->Downloading()) {
        row->resumeDownload();
        break;
      }
    }
    return;
  }
  // Out of view the thumbnail loaders stop, each keeping its downloading mark and its place, so
  // that coming back resumes one row instead of all of them at once.
  for (const auto& row : listImageCategory)
    if (row && row->Downloading()) row->PauseLoading();
}

void MenuController::ClickPreviousTab() {
  StartRoutine(ClickPreviousTabRoutine());
}

engine::Routine MenuController::ClickPreviousTabRoutine() {
  co_await engine::Seconds{0.2};
  // Looked up after the wait, since GameManager or its last tab may have changed during the 0.2
  // seconds.
  GameManager* game = GameManager::Instance();
  if (!game) co_return;
  const int index = int(game->lastTab);
  // The stored value is cast from whatever index was passed in, so it is checked against the tabs
  // that exist.
  if (index < 0 || index >= tabbedTabs.size()) co_return;
  engine::ui::ButtonRef(tabbedTabs[index]).Click();
}

void MenuController::OpenMainTab(int index) {
  if (index >= 0 && index < tabbedTabs.size()) engine::ui::ButtonRef(tabbedTabs[index]).Click();
}

void MenuController::OpenInnerLink(const QString& destination, int id) {
  // The place's own element, once a screen of the scene provides it.
  auto showElement = [](const QString& name) {
    engine::ui::UIScreenManager* screens = engine::ui::UIScreenManager::Instance();
    if (screens && screens->Find(name, QStringLiteral("Menu"))) screens->Show(name, QStringLiteral("Menu"));
  };
  // `id` matters only for "category": with id 12 the library tab is clicked, "Base" is shown, and
  // then the row whose catID is 12 opens. The row comes last so that the tab click cannot override
  // it. An unknown destination does nothing.
  if (destination == QLatin1String("library") || destination == QLatin1String("category")) {
    OpenMainTab(int(GameManager::LastPressedTab::library));
    showElement(QStringLiteral("Base"));
    if (destination == QLatin1String("category")) ShowForcedCategory(id);
  } else if (destination == QLatin1String("myWork")) {
    OpenMainTab(int(GameManager::LastPressedTab::myWork));
    showElement(QStringLiteral("Profile"));
  } else if (destination == QLatin1String("gallery")) {
    OpenMainTab(int(GameManager::LastPressedTab::gallery));
    showElement(QStringLiteral("Gallery"));
  } else if (destination == QLatin1String("challenges")) {
    OpenMainTab(int(GameManager::LastPressedTab::challenges));
    const VornGameManager* selection = VornGameManager::Instance();
    // With no VornGameManager there is no selection to test, so the entry page is chosen.
    showElement(selection && selection->currentlySelectedChallenge.IsExpired() ? QStringLiteral("ResultsScreen")
                                                                               : QStringLiteral("EnterChallengeUI"));
  }
}

// Held weakly: once the tab is destroyed, or before one is set, PressFree does nothing.
void MenuController::SetFreeTab(CategoryToggler* tab) { freeTab = tab; }

void MenuController::PressFree() {
  if (freeTab) freeTab->Click();
}

}  // namespace app

/*
 * Adapts the category row to a fixed address and a tab that already exists in the scene.
 * Initialize wires that tab and leaves the row closed; the first opening starts FetchElements, and
 * the shared fetcher works with the page through the ReadPage, NextUrl and PagePictures overrides.
 * Making buttons, loading thumbnails and asking for further pages stay with the base class.
 */
#include "app/catalogue/CustomImageContainer.h"

#include "app/catalogue/CategoryToggler.h"
#include "app/core/AppSettings.h"
#include "engine/json/JsonReader.h"
#include "engine/ui/ScreenElement.h"

namespace app {

CustomImageContainer::CustomImageContainer(QObject* parent) : ImageCategoryContainer(parent) {}

QString CustomImageContainer::UrlToHit() const {
  // An unset address stays empty instead of being resolved against the base address.
  return urlToHit.isEmpty() ? QString() : AppSettings::Current().Resolve(urlToHit);
}

void CustomImageContainer::Initialize(const CategoriesResponse::Category&) {
  if (toggler) {
    // Without this link the tab's ToggleElement returns at once and the row never opens.
    toggler->element = uiElement;
    toggler->container = this;
    if (QQuickItem* tab = toggler->Tab()) tab->setVisible(true);
  }
  Activate();
  HideToggle();
  HidePageInstantly();
}

void CustomImageContainer::FirstRetrieval() {
  if (HasPage()) {
    // Starts the 15 seconds over, so reopening the row postpones the moment another page may be
    // asked for.
    RestartCoolDown();
    // A restarted loader goes on from `image_index`, so finished thumbnails are not fetched again.
    if (!LoaderRunning()) StartLoader();
    return;
  }
  // A second press while the first page is on its way must not send the request twice.
  if (IsRoutineRunning(fetching)) return;
  fetching = StartRoutine(FetchElements());
}

engine::Routine CustomImageContainer::FetchElements() {
  return fetcher.FirstPage(UrlToHit());
}

QString CustomImageContainer::NextUrl() const {
  return response ? response->next : QString();
}

bool CustomImageContainer::ReadPage(const QByteArray& body, QString* error) {
  // Parsed into a local first, so a body that does not read leaves the current page and its `next`
  // address intact.
  auto page = engine::JsonReader::Read<ResourcesImagesResponse>(body, error);
  if (!page) return false;
  response = std::move(page);
  return true;
}

const std::vector<CategoriesIdResponse::Image>& CustomImageContainer::PagePictures() const {
  // Needs a page: call it only when HasPage() is true, as an empty optional must not be
  // dereferenced.
  return response->results;
}

}  // namespace app

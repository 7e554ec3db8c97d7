/*
 * Fetches the list of featured artists and places a cell for each, one per frame. FirstRetrieval()
 * starts FetchElements(), which parses the answer into `response` and then calls
 * StartSpawnImage(); SpawnImage() builds the cells from that list. `response` marks the list as
 * fetched and imagesLoaded marks the cells as placed, so neither step is repeated after it has
 * succeeded.
 */
#include "app/community/FeaturedUserContainer.h"

#include "app/catalogue/CategoryToggler.h"
#include "app/community/FeaturedUserCellUI.h"
#include "app/core/AppSettings.h"
#include "app/core/FailureReport.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Instantiate.h"

namespace app {

FeaturedUserContainer::FeaturedUserContainer(QObject* parent) : ImageCategoryContainer(parent) {}

// The category is ignored, as the row gets its content from urlToHit. The toggler is linked to
// this container before Activate() and the hiding calls run.
void FeaturedUserContainer::Initialize(const CategoriesResponse::Category&) {
  if (toggler) {
    toggler->element = uiElement;
    toggler->container = this;
    if (QQuickItem* tab = toggler->Tab()) tab->setVisible(true);
  }
  Activate();
  HideToggle();
  HidePageInstantly();
}

void FeaturedUserContainer::FirstRetrieval() {
  // Opening the row again while the list is on its way, or after it has come, starts no second
  // request.
  if (response || IsRoutineRunning(fetching)) return;
  fetching = StartRoutine(FetchElements());
}

engine::Routine FeaturedUserContainer::FetchElements() {
  if (urlToHit.isEmpty()) co_return;
  ShowBusy();
  imagesLoaded = false;
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(AppSettings::Current().Resolve(urlToHit)));
  request.Send();
  co_await request;
  if (FailureReport::Succeeded(request)) {
    QString error;
    // Stays empty when the body does not parse, so a bad answer is handled below like a failed
    // request.
    response = engine::JsonReader::Read<FeaturedUsers>(request.Body(), &error);
    if (!response) engine::Log::Warning(QStringLiteral("featured: the list does not read: ") + error);
  } else {
    engine::Log::Warning(QStringLiteral("featured: %1 failed: status %2").arg(urlToHit).arg(request.StatusCode()));
  }
  // A list that did not come is asked for again the next time the row is opened.
  if (!response) {
    HideBusy();
    co_return;
  }
  StartSpawnImage();
}

engine::Routine FeaturedUserContainer::SpawnImage() {
  co_await engine::EndOfFrame{};
  if (!response) co_return;
  // The cells are already there from an earlier run; placing them again would double the row.
  if (imagesLoaded) {
    HideBusy();
    co_return;
  }
  if (!cellTemplate || !buttonParent) co_return;
  // The loop refers into `response` across several frames, so the list must not be replaced while
  // it runs. FirstRetrieval() keeps to this by not fetching once there is a response.
  for (const FeaturedUser& user : response->results) {
    auto made = engine::ui::Instantiate<FeaturedUserCellUI>(*cellTemplate, *buttonParent);
    if (!made) {
      engine::Log::Error(QStringLiteral("featured: ") + made.error);
      break;
    }
    made.object->Initialize(user);
    cells.append(made.object);
    emit progressChanged();
    // Spreads the work out: a list of 20 artists takes 20 frames here instead of holding up a
    // single one.
    co_await engine::EndOfFrame{};
  }
  imagesLoaded = true;
  emit progressChanged();
  HideBusy();
}

}  // namespace app

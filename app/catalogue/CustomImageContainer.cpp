#include "app/catalogue/CustomImageContainer.h"

#include "app/catalogue/CategoryToggler.h"
#include "app/core/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/ScreenElement.h"

namespace app {

namespace {

// One page of a special row, or none with the reason.
std::optional<ResourcesImagesResponse> ReadPage(engine::WebRequest& request, QString* error) {
  if (!request.IsSuccess()) {
    *error = request.ErrorText();
    return std::nullopt;
  }
  return engine::JsonReader::Read<ResourcesImagesResponse>(request.Body(), error);
}

}  // namespace

CustomImageContainer::CustomImageContainer(QObject* parent) : ImageCategoryContainer(parent) {}

QString CustomImageContainer::UrlToHit() const {
  return urlToHit.isEmpty() ? QString() : AppSettings::Current().Resolve(urlToHit);
}

void CustomImageContainer::Initialize(const CategoriesResponse::Category&) {
  if (toggler) {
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
    RestartCoolDown();
    if (!LoaderRunning()) StartLoader();
    return;
  }
  if (IsRoutineRunning(fetching)) return;
  fetching = StartRoutine(FetchElements());
}

engine::Routine CustomImageContainer::FetchElements() {
  const QString url = UrlToHit();
  if (url.isEmpty()) co_return;
  RestartCoolDown();
  ShowBusy();
  imagesLoaded = false;
  MarkAsked(url);
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(url));
  request.Send();
  co_await request;
  QString error;
  auto page = ReadPage(request, &error);
  if (!page) {
    engine::Log::Warning(QStringLiteral("special row %1 did not arrive: %2").arg(url, error));
    HideBusy();
    co_return;
  }
  response = std::move(page);
  Enqueue(response->results);
  StartSpawnImage();
}

QString CustomImageContainer::NextUrl() const {
  return response ? response->next : QString();
}

engine::Routine CustomImageContainer::RequestingCategory() {
  if (!response || response->next.isEmpty()) co_return;
  imagesLoaded = false;
  const QString next = response->next;
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(next));
  request.Send();
  co_await request;
  QString error;
  auto page = ReadPage(request, &error);
  if (!page) {
    engine::Log::Warning(QStringLiteral("special row: the page %1 did not arrive: %2").arg(next, error));
    PageFailed();
    co_return;
  }
  response = std::move(page);
  Enqueue(response->results);
  StartSpawnImage();
}

}  // namespace app

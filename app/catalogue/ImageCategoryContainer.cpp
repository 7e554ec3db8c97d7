#include "app/catalogue/ImageCategoryContainer.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "app/artworks/ScreenToTex.h"
#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/CatalogueUi.h"
#include "app/catalogue/CategoryToggler.h"
#include "app/catalogue/ImageChooseButton.h"
#include "app/catalogue/MenuController.h"
#include "app/catalogue/VornImageCacheManager.h"
#include "app/core/AppSettings.h"
#include "app/core/CatalogueLoading.h"
#include "app/core/GameManager.h"
#include "app/core/VornUtils.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/ScrollRef.h"

namespace app {

namespace {

// Reads and decodes the image file at `path` through a texture download, so the decoding
// happens off the GUI thread; `into` stays empty when the file does not read.
engine::Routine ReadTextureOffThread(QString path, std::optional<engine::Texture>& into) {
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl::fromLocalFile(path));
  request.DownloadTexture(engine::FilterMode::Bilinear);
  request.Send();
  co_await request;
  if (request.IsSuccess() && request.GetTexture()) into = request.GetTexture();
}

// The edge in device pixels the button shows its thumbnail at.
int ShownEdge(const ImageChooseButton* button) {
  const QQuickItem* item = button ? button->HostItem() : nullptr;
  if (!item) return 0;
  const double ratio = item->window() ? item->window()->effectiveDevicePixelRatio() : 1.0;
  return int(std::ceil(std::max(item->width(), item->height()) * ratio));
}

// The artwork's full-size colours under its lines, reduced to `edge`: a thumbnail sharp at a size
// its icon is too small for. Null when the full-size files do not read or are no larger than `edge`
// asks, in which case the icon is as good as anything.
QImage ComposeAtEdge(const QString& colours, const QString& lines, int edge) {
  const ScreenToTex::View view{QImage(colours), QImage(lines)};
  if (view.colorLayer.isNull() || view.colorLayer.width() < edge) return {};
  return ScreenToTex::Compose(view, view.colorLayer.width())
      .scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGBA8888);
}

}  // namespace

ImageCategoryContainer::ImageCategoryContainer(QObject* parent) : engine::Component(parent) {}

void ImageCategoryContainer::Initialize(const CategoriesResponse::Category& cat) {
  myCategory = cat;
  catID = cat.id;
  catName = cat.name;
  emit categoryChanged();
  toggler = MakeToggler();
  Activate();
  if (cat.name.toUpper() == QLatin1String("FREE")) {
    if (toggler) {
      toggler->ToggleElement(true);
      toggler->MoveToFront();
      if (MenuController* menu = MenuController::Instance()) menu->SetFreeTab(toggler);
    }
    FirstRetrieval();
  } else {
    HideToggle();
    HidePageInstantly();
  }
}

void ImageCategoryContainer::Activate() {
  // The row usually lives inside its own page, whose visibility is the page's to manage: a page
  // made visible here while it is still hidden (transparent) would lie over the open row and
  // take every tap meant for its pictures.
  QQuickItem* host = HostItem();
  if (host && host != uiElement) host->setVisible(true);
}

void ImageCategoryContainer::HidePageInstantly() {
  if (!uiElement) return;
  uiElement->Hide(engine::ui::Animation::Instant);
  // A page that was never shown reports itself hidden already and is left as it is.
  if (!uiElement->IsShown()) uiElement->setVisible(false);
}

void ImageCategoryContainer::UseTabTemplate(QQmlComponent* tabTemplate, QQuickItem* tabStrip) {
  if (!togglerTemplate) togglerTemplate = tabTemplate;
  if (!togglerParent) togglerParent = tabStrip;
}

CategoryToggler* ImageCategoryContainer::MakeToggler() {
  if (!togglerTemplate || !togglerParent) return toggler;
  auto made = engine::ui::Instantiate<CategoryToggler>(*togglerTemplate, *togglerParent);
  if (!made) {
    engine::Log::Error(QStringLiteral("category row %1: the tab template made no tab: %2").arg(catName, made.error));
    return nullptr;
  }
  made.object->SetTitle(catName);
  made.object->element = uiElement;
  made.object->container = this;
  made.item->setVisible(true);
  return made.object;
}

CategoryToggler* ImageCategoryContainer::Toggler() const { return toggler; }

void ImageCategoryContainer::HideToggle() {
  if (toggler) toggler->SetChecked(false);
}

QString ImageCategoryContainer::FirstPageUrl() const {
  if (GameManager* game = GameManager::Instance()) return game->CategoryPageUrl(myCategory.id);
  return CatalogueLoading::CategoryPageUrl(AppSettings::Current().Resolve(AppSettings::Current().imagesUrl),
                                           myCategory.id, pageSize);
}

void ImageCategoryContainer::FirstRetrieval() {
  if (HasPage()) {
    RestartCoolDown();
    if (!LoaderRunning()) StartLoader();
    return;
  }
  // Pressing the tab again while the first page is on its way must not ask for it twice.
  if (IsRoutineRunning(firstRequest)) return;
  firstRequest = StartRoutine(FirstRequestCategory());
}

engine::Routine ImageCategoryContainer::FirstRequestCategory() {
  _previousReqSent = true;
  return fetcher.FirstPage(FirstPageUrl());
}

void ImageCategoryContainer::ScrollViewEndReached() {
  RequestNextWhenNearEnd();
}

QString ImageCategoryContainer::NextUrl() const {
  return category ? category->next : QString();
}

void ImageCategoryContainer::RequestNextWhenNearEnd() {
  const QString next = NextUrl();
  if (!HasPage() || next.isEmpty() || _previousReqSent || WasAsked(next)) return;
  const double position = engine::ui::ScrollRef(loopRect).VerticalPosition();
  // 1 is the top and 0 the very bottom: only the last fifth asks, and the bottom itself (where
  // an empty or still-growing view sits) never does.
  if (!(position < 0.2) || position == 0.0) return;
  _previousReqSent = true;
  StartRoutine(RequestingCategory());
  RestartCoolDown();
}

namespace {
// Two spellings of one address count as one page.
QString PageKey(const QString& url) {
  return QUrl(url).adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}
}  // namespace

void ImageCategoryContainer::MarkAsked(const QString& url) { askedPages.insert(PageKey(url)); }

void ImageCategoryContainer::ForgetAsked(const QString& url) { askedPages.remove(PageKey(url)); }

bool ImageCategoryContainer::WasAsked(const QString& url) const { return askedPages.contains(PageKey(url)); }

engine::Routine ImageCategoryContainer::RequestingCategory() {
  return fetcher.NextPage(NextUrl());
}

bool ImageCategoryContainer::ReadPage(const QByteArray& body, QString* error) {
  auto page = CatalogueLoading::ReadCategoryPage(body, myCategory, error);
  if (!page) return false;
  category = std::move(page);
  return true;
}

const std::vector<CategoriesIdResponse::Image>& ImageCategoryContainer::PagePictures() const {
  return category->results;
}

void ImageCategoryContainer::RestartCoolDown() {
  if (coolDown) StopRoutine(coolDown);
  coolDown = StartRoutine(CoolDownPreviousRequest());
}

engine::Routine ImageCategoryContainer::CoolDownPreviousRequest() {
  co_await engine::Seconds{timeOut};
  _previousReqSent = false;
}

void ImageCategoryContainer::Enqueue(const std::vector<CategoriesIdResponse::Image>& pictures) {
  pending.insert(pending.end(), pictures.begin(), pictures.end());
  imagesLoaded = pending.empty();
  emit progressChanged();
}

void ImageCategoryContainer::PageFailed() {
  imagesLoaded = pending.empty();
  emit progressChanged();
}

void ImageCategoryContainer::StartSpawnImage() {
  // One maker at a time: a second would make the same buttons again.
  if (IsRoutineRunning(spawner)) return;
  spawner = StartRoutine(SpawnImage());
}

void ImageCategoryContainer::BeforeSpawn() {
  if (toggler) toggler->SetSize();
}

engine::Routine ImageCategoryContainer::SpawnImage() {
  co_await engine::EndOfFrame{};
  if (!HasPage()) co_return;
  BeforeSpawn();
  if (!imagesLoaded) {
    while (!pending.empty()) {
      const CategoriesIdResponse::Image picture = std::move(pending.front());
      pending.pop_front();
      if (ImageChooseButton* button = MakeButton(picture)) showingButtons.append(button);
      emit progressChanged();
      // Thumbnails start with the first button rather than after the last: a long row would
      // otherwise show blank cards for as many frames as it has pictures.
      if (!LoaderRunning()) StartLoader();
      co_await engine::EndOfFrame{};
    }
    imagesLoaded = true;
    emit progressChanged();
  }
  if (!LoaderRunning()) StartLoader();
  HideBusy();
}

ImageChooseButton* ImageCategoryContainer::MakeButton(const CategoriesIdResponse::Image& picture) {
  if (!buttonTemplate || !buttonParent) {
    engine::Log::Error(QStringLiteral("category row %1 has no button template or grid").arg(catName));
    return nullptr;
  }
  auto made = engine::ui::Instantiate<ImageChooseButton>(*buttonTemplate, *buttonParent);
  if (!made) {
    engine::Log::Error(QStringLiteral("category row %1: the button template made no button: %2").arg(catName, made.error));
    return nullptr;
  }
  made.object->Initialize(picture);
  return made.object;
}

void ImageCategoryContainer::SetDownloading(bool value) {
  if (downloading == value) return;
  downloading = value;
  emit progressChanged();
}

void ImageCategoryContainer::StartLoader() {
  SetDownloading(true);
  if (loader) StopRoutine(loader);
  loader = StartRoutine(LoadImage());
}

engine::Routine ImageCategoryContainer::LoadImage() {
  const int edge = VornUtils::GetImageSizeAccordingToScreenSize();
  for (;;) {
    // Caught up with a maker still at work: wait for its next button.
    if (image_index >= showingButtons.size() && IsRoutineRunning(spawner))
      co_await engine::Until{[this] { return image_index < showingButtons.size() || !IsRoutineRunning(spawner); }};
    if (image_index >= showingButtons.size()) break;
    QPointer<ImageChooseButton> button = showingButtons[image_index];
    if (button) {
      const CategoriesIdResponse::Image picture = button->imageData;
      VornImagesManager* artworks = VornImagesManager::Instance();
      const SavedImage* saved =
          artworks ? artworks->GetExistingMainImageForLibrary(QString::number(picture.id)) : nullptr;
      std::optional<engine::Texture> thumbnail;
      bool paused = false;
      if (saved) {
        // The user sees their own colouring instead of the blank line art.
        const SavedImage artwork = *saved;
        button->previousImage = artwork;
        co_await engine::Seconds{thumbnailPause};
        paused = true;
        // Back from colouring, the artwork's files may still be on their way to the disk.
        co_await engine::Until{[] {
          VornImagesManager* store = VornImagesManager::Instance();
          return !store || !store->isWriteInProgress();
        }};
        co_await ReadTextureOffThread(artwork.GetIconImagePath(), thumbnail);
        if (!thumbnail)
          engine::Log::Warning(QStringLiteral("thumbnail: the icon of artwork %1 does not read; using the catalogue's")
                                   .arg(artwork.imageInternalId));
        // The icon was made for the screen the artwork was saved on. Shown larger here (a bigger
        // window, a denser screen), it is composed afresh from the full-size files, not enlarged.
        const int shownEdge = ShownEdge(button);
        if (thumbnail && thumbnail->Width() < shownEdge) {
          QFuture<QImage> composing =
              QtConcurrent::run(ComposeAtEdge, artwork.GetMainImagePath(), artwork.GetMainOutlinePath(), shownEdge);
          QFuture<QImage>* pending = &composing;
          co_await engine::Until{[pending] { return pending->isFinished(); }};
          if (const QImage larger = composing.result(); !larger.isNull())
            thumbnail = engine::Texture(larger, engine::FilterMode::Bilinear);
        }
      }
      // Looked up afresh: the routine may have waited since the row began.
      VornImageCacheManager* cache = VornImageCacheManager::Instance();
      if (!thumbnail && cache && cache->DoesImageExistWithUrl(picture.preview)) {
        if (!paused) co_await engine::Seconds{thumbnailPause};
        paused = true;
        if (VornImageCacheManager* store = VornImageCacheManager::Instance()) {
          // Decoded off the GUI thread, like a download.
          std::optional<engine::Texture> cached;
          co_await store->GetImageFromCacheThreaded(
              picture.preview, edge, [&cached](const std::optional<engine::Texture>& t) { cached = t; });
          thumbnail = std::move(cached);
        }
      }
      if (!thumbnail) {
        // Not cached, or the cached file no longer read: the network it is.
        if (!paused) co_await engine::Seconds{thumbnailPause};
        engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(picture.preview));
        request.DownloadTexture(engine::FilterMode::Bilinear);
        request.Send();
        co_await request;
        if (request.IsSuccess() && request.GetTexture()) {
          thumbnail = request.GetTexture();
          if (VornImageCacheManager* store = VornImageCacheManager::Instance())
            store->SaveEncodedImageWithUrl(request.Url().toString(), request.Body());
        } else {
          engine::Log::Warning(
              QStringLiteral("thumbnail %1 did not download: %2").arg(picture.preview, request.ErrorText()));
        }
      }
      if (button) {
        if (thumbnail) button->SetThumbnail(*thumbnail);
        button->SetUpImage();
      }
    }
    ++image_index;
    emit progressChanged();
  }
  SetDownloading(false);
}

void ImageCategoryContainer::resumeDownload() {
  StopLoading();
  RestartCoolDown();
  // The maker (when buttons are still to be made) starts the loader with its next button.
  if (!pending.empty()) {
    StartSpawnImage();
  } else {
    StartLoader();
  }
}

void ImageCategoryContainer::StopLoading() {
  PauseLoading();
  SetDownloading(false);
}

void ImageCategoryContainer::PauseLoading() {
  StopAllRoutines();
  spawner = loader = firstRequest = coolDown = 0;
  // A request that was sent still counts for the cool-down, which must go on running: without
  // it the row would never ask for another page.
  if (_previousReqSent) RestartCoolDown();
  HideBusy();
}

void ImageCategoryContainer::ShowBusy() {
  if (busyShown) return;
  busyShown = true;
  CatalogueUi::ShowBusy();
}

void ImageCategoryContainer::HideBusy() {
  if (!busyShown) return;
  busyShown = false;
  CatalogueUi::HideBusy();
}

}  // namespace app

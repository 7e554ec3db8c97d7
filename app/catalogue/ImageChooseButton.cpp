#include "app/catalogue/ImageChooseButton.h"

#include <QCoreApplication>

#include "app/artworks/ColourLayerRestorer.h"
#include "app/artworks/VornImagesManager.h"
#include "app/catalogue/CatalogueUi.h"
#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/ScreenElement.h"

namespace app {

namespace {

// GETs `url` as a point-sampled texture; `into` keeps what it held when the download fails.
engine::Routine DownloadPointSampled(QString url, engine::Texture& into) {
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(url));
  request.DownloadTexture(engine::FilterMode::Point);
  request.Send();
  co_await request;
  if (request.IsSuccess() && request.GetTexture()) {
    into = *request.GetTexture();
  } else {
    engine::Log::Warning(QStringLiteral("picture: %1 did not download: %2")
                             .arg(url, request.ErrorText().isEmpty() ? request.DecodeError() : request.ErrorText()));
  }
  // Region colours must never be blended between neighbouring pixels, nor line art softened.
  into.SetFilter(engine::FilterMode::Point);
}

}  // namespace

ImageChooseButton::ImageChooseButton(QObject* parent) : engine::Component(parent) {}

void ImageChooseButton::Initialize(const CategoriesIdResponse::Image& img) {
  imageData = img;
  if (img.loaded && img.texture) outlineTexture = *img.texture;
  if (QQuickItem* host = HostItem()) host->setVisible(true);
  if (newImage) newImage->setVisible(img.is_new);
  emit initialized();
}

void ImageChooseButton::Clicked() {
  InitiateImageProcess();
}

ColoringPageConfig& ImageChooseButton::Page() {
  if (!coloringPage) coloringPage.emplace();
  return *coloringPage;
}

void ImageChooseButton::SetThumbnail(const engine::Texture& texture) {
  texture2DIcon = texture;
  engine::ui::RawImageRef(outline).SetTexture(texture);
  emit thumbnailChanged();
}

void ImageChooseButton::InitiateImageProcess() {
  // A second press while the first is still downloading would open the picture twice.
  if (opening) return;
  ColoringPageConfig& page = Page();
  page.StartImageTexture = {};
  page.UniqueId = VornImagesManager::ProductName() + QLatin1Char('_') + QString::number(imageData.id);
  CatalogueUi::SetSelectedSavedImage(std::nullopt);
  IncreaseViewCount();
  if (!previousImage) {
    StartFetching();
    return;
  }
  QPointer<ImageChooseButton> self(this);
  AskContinueOrRestart([self](bool continuing) {
    if (!self) return;
    if (continuing) self->Continue();
    self->StartFetching();
  });
}

void ImageChooseButton::AskContinueOrRestart(std::function<void(bool)> choice) {
  CatalogueUi::AskTwoWay(QStringLiteral("Would you like to continue or restart the drawing"),
                         QStringLiteral("Continue"), QStringLiteral("Restart"), std::move(choice));
}

void ImageChooseButton::Continue() {
  CatalogueUi::SetSelectedSavedImage(previousImage);
  ColoringPageConfig& page = Page();
  QString error;
  const auto bytes = engine::AtomicFile::Read(previousImage->GetMainImagePath(), &error);
  std::optional<engine::Texture> start;
  if (bytes) start = engine::Texture::Decode(*bytes, &error);
  if (start) {
    page.StartImageTexture = *start;
  } else {
    // The record outlived its colour layer: it comes back from the other files where it can,
    // and the person is told either way rather than finding the page blank.
    engine::Log::Warning(QStringLiteral("picture: saved colouring %1 does not read (%2)")
                             .arg(previousImage->GetMainImagePath(), error));
    QString why;
    const std::optional<QImage> restored = ColourLayerRestorer::FromFiles(*previousImage, &why);
    if (restored) page.StartImageTexture = engine::Texture(*restored, engine::FilterMode::Point);
    else engine::Log::Warning(QStringLiteral("picture: the colouring cannot be restored: %1").arg(why));
    if (VornUIUtilites* ui = VornUIUtilites::Instance())
      ui->ShowDialogue(true, {}, restored ? ColourLayerRestorer::RestoredText : ColourLayerRestorer::LostText,
                       QStringLiteral("OK"), {}, nullptr);
  }
  page.UniqueId = previousImage->imageInternalId;
}

void ImageChooseButton::StartFetching() {
  opening = true;
  StartRoutine(FetchTextures());
}

void ImageChooseButton::IncreaseViewCount() {
  const QString url = AppSettings::Current().Resolve(
      QStringLiteral("/api/resources/image/view/%1/").arg(imageData.id));
  // Owned by the application, not the button: the scene (and the button) may go before the
  // request has left, and deleting a request in flight aborts it.
  auto* request = new engine::WebRequest(engine::WebRequest::Method::Get, QUrl(url), QCoreApplication::instance());
  // Every press is one view: an answer from the response cache would count nothing.
  request->SetCache(engine::WebRequest::Cache::Off);
  QObject::connect(request, &engine::WebRequest::Finished, request, &QObject::deleteLater);
  request->Send();
}

engine::Routine ImageChooseButton::FetchTextures() {
  CatalogueUi::ShowBusy();
  co_await DownloadPointSampled(imageData.outline, outlineTexture);
  co_await DownloadPointSampled(imageData.region, regionTexture);
  SetUpImage();
  CatalogueUi::HideBusy();
  CatalogueUi::SelectNormalPicture(imageData);
  if (elementLoading) elementLoading->Show();
  opening = false;
  if (GameManager* game = GameManager::Instance()) {
    game->SetPage(*coloringPage);
  } else {
    engine::Log::Error(QStringLiteral("picture: no GameManager to open picture %1 with").arg(imageData.id));
  }
}

void ImageChooseButton::SetUpImage() {
  imgLoaded = true;
  imageData.loaded = true;
  imageData.texture = std::make_shared<engine::Texture>(outlineTexture);
  ColoringPageConfig& page = Page();
  page.name = QString::number(imageData.id);
  page.OutlineTexture = outlineTexture;
  page.RegionTexture = regionTexture;
  page.scratchID = QString::number(imageData.id);
  if (loading) loading->setVisible(false);
  emit imgLoadedChanged();
}

}  // namespace app

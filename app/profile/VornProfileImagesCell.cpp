/*
 * Fills a reusable grid cell with the icon of one saved artwork and opens its preview on a tap.
 * The profile page resolves the index, InitCell keeps a copy of the artwork, and LoadIcon reads
 * the icon file. Each new assignment stops the running load and blanks the picture first, so an
 * earlier icon cannot appear on the wrong artwork.
 */
#include "app/profile/VornProfileImagesCell.h"

#include "app/core/VornGameManager.h"
#include "app/profile/VornPreviewCell.h"
#include "app/profile/VornProfileManagerUI.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/RawImageRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

void VornProfileImagesCell::ScrollCellIndex(int idx) {
  const VornProfileManagerUI* page = VornProfileManagerUI::Instance();
  const SavedImage* image = page ? page->SavedImageAt(idx) : nullptr;
  // An index the page has no artwork for empties the cell.
  if (image) InitCell(*image);
  else ScrollCellReturn();
}

void VornProfileImagesCell::ScrollCellReturn() {
  if (loading) StopRoutine(loading);
  loading = 0;
  savedImage.reset();
  engine::ui::RawImageRef(mainImage).SetTexture({});
  SetLoaded(false);
}

void VornProfileImagesCell::InitCell(const SavedImage& im) {
  savedImage = im;
  GetAndSetImage();
}

void VornProfileImagesCell::GetAndSetImage() {
  if (loading) StopRoutine(loading);
  engine::ui::RawImageRef(mainImage).SetTexture({});
  SetLoaded(false);
  loading = StartRoutine(LoadIcon(savedImage->GetIconImagePath()));
}

engine::Routine VornProfileImagesCell::LoadIcon(QString path) {
  // A file read as a texture download: the decoding happens off the GUI thread. A cell taken
  // back meanwhile stops the routine, and the request goes with it.
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl::fromLocalFile(path));
  request.DownloadTexture(engine::FilterMode::Bilinear);
  request.Send();
  co_await request;
  // No longer stoppable from here on; a failed read leaves the cell blank with loaded still false.
  loading = 0;
  if (!request.IsSuccess() || !request.GetTexture()) {
    engine::Log::Warning(QStringLiteral("profile: the icon %1 does not read").arg(path));
    co_return;
  }
  engine::ui::RawImageRef image(mainImage);
  image.SetAspect(engine::ui::Aspect::Preserve);
  image.SetTexture(*request.GetTexture());
  SetLoaded(true);
}

void VornProfileImagesCell::SetLoaded(bool value) {
  if (loaded == value) return;
  loaded = value;
  emit loadedChanged();
}

void VornProfileImagesCell::ImageClicked() {
  if (!savedImage) return;
  // Selected before the screen is shown, because the preview's InitCell takes its artwork from
  // this selection.
  VornPreviewCell::Select(*savedImage);
  if (VornGameManager* game = VornGameManager::Instance()) {
    CategoriesIdResponse::Image picture;
    // The cast limits this assignment to the file fields of the base type; loaded and categoryId
    // are set separately, and other fields of the picture keep their defaults.
    static_cast<CataloguePictureFiles&>(picture) = savedImage->normalImageModel;
    picture.loaded = savedImage->normalImageModel.loaded;
    picture.categoryId = savedImage->normalImageModel.categoryId;
    game->currentlySelectedNormalPicture = picture;
  }
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("Preview"), QStringLiteral("Menu"));
}

}  // namespace app

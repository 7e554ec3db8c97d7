#include "app/challenges/screens/InspirationCellUI.h"

#include "app/challenges/screens/VornInspirationUI.h"
#include "app/community/VornGalleryManager.h"

namespace app {

std::optional<ChallengePicture> InspirationCellUI::PictureAt(int idx) const {
  if (VornInspirationUI::ShowsChallengeEntries()) return ChallengePictureCell::PictureAt(idx);
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  const GalleryImage* image = gallery ? gallery->GetImageForIndex(idx) : nullptr;
  if (!image) return std::nullopt;
  // The cell shows a picture by its previews; a gallery artwork lends it its own.
  ChallengePicture shown;
  shown.id = image->id;
  shown.preview_sd = image->GetCorrectImageUrlForPreview(false);
  shown.preview_hd = image->GetCorrectImageUrlForPreview(true);
  return shown;
}

}  // namespace app

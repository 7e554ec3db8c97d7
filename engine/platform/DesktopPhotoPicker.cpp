/*
 * Turns a file pick into a photo pick: the file dialog is limited to image files, and its outcome
 * is translated into a PickResult.
 */
#include "engine/platform/DesktopPhotoPicker.h"

#include <QStandardPaths>

namespace engine::platform {

void DesktopPhotoPicker::Pick(int maxPixels, std::function<void(PickResult)> done) {
  const FilePickRequest request{QStringLiteral("Choose a photo"),
                                {QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp)")},
                                QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)};
  files.Pick(request, [maxPixels, done = std::move(done)](FilePickResult picked) {
    if (!done) return;
    switch (picked.outcome) {
      case FilePickResult::Outcome::Picked:
        // The image is loaded only now, inside the dialog's callback, with the caller's pixel
        // limit passed along.
        return done(LoadThumbnail(picked.path, maxPixels));
      case FilePickResult::Outcome::Cancelled:
        // Cancelling also answers the caller, with a message of its own.
        return done({false, {}, QStringLiteral("No photo was chosen.")});
      case FilePickResult::Outcome::Failed:
        return done({false, {}, picked.error});
    }
  });
}

}  // namespace engine::platform

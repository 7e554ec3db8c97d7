#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>

#include "app/core/CatalogueRecords.h"
#include "app/core/ChallengeRecords.h"
#include "app/core/ColoringPageConfig.h"
#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"

namespace engine::platform {
class ShareSheet;
class PhotoGallery;
}  // namespace engine::platform

namespace app {

// The options of a wall or gallery artwork ("ThreeDots" of "Menu"): share it, save it to the
// photo gallery, or colour the picture it was coloured from: the catalogue picture, or for a
// challenge entry the challenge's design, in challenge mode.
class VornThreeDotsMenu : public engine::Component {
  Q_OBJECT
  QML_ELEMENT

 public:
  static inline const QString ShareText =
      QStringLiteral("This art is colored using #Plumvale App. It's fun! Try it for free!");

  static inline const QString DesignMissingText =
      QStringLiteral("The design of this entry could not be found. Please try again later.");

  explicit VornThreeDotsMenu(QObject* parent = nullptr);

  // The platform services used (tests); null goes back to the desktop ones. They must outlive
  // their use.
  static void UseServices(engine::platform::ShareSheet* sheet, engine::platform::PhotoGallery* gallery);

  Q_INVOKABLE void ShareImagePressed();
  Q_INVOKABLE void SaveImageToGalleryPressed();
  Q_INVOKABLE void ColourItPressed();

  std::optional<CategoriesIdResponse::Image> currentImage;
  engine::Texture outlineTexture;
  engine::Texture regionTexture;
  ColoringPageConfig coloringPage;
  std::optional<ChallengePicture> picture;

 signals:
  // A choice was made: the menu closes.
  void done();

 private:
  engine::Routine OpenPicture();
  void ColourChallengeDesign(const ChallengePicture& entry);
  engine::Routine OpenDesign();
  static engine::platform::ShareSheet& Sheet();
  static engine::platform::PhotoGallery& Gallery();

  bool opening = false;
  static inline engine::platform::ShareSheet* sheetOverride = nullptr;
  static inline engine::platform::PhotoGallery* galleryOverride = nullptr;
};

}  // namespace app

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <optional>

#include "app/artworks/SavedImage.h"
#include "app/core/CatalogueRecords.h"
#include "app/core/ColoringPageConfig.h"
#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/ScreenElement.h"

namespace app {

// One picture of a catalogue row: shows its thumbnail and "new" badge, and when pressed counts a
// view, offers to continue an earlier artwork of the picture, downloads the line art and the
// region map point-sampled, completes the page configuration and hands it to GameManager.SetPage.
class ImageChooseButton : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  // The picture widget that shows the thumbnail (a SpriteImage).
  Q_PROPERTY(QQuickItem* outline MEMBER outline)
  // Shown until the button is set up.
  Q_PROPERTY(QQuickItem* loading MEMBER loading)
  // The "new" badge.
  Q_PROPERTY(QQuickItem* newImage MEMBER newImage)
  // Shown while the picture opens; may be unset.
  Q_PROPERTY(engine::ui::ScreenElement* elementLoading MEMBER elementLoading)
  Q_PROPERTY(bool imgLoaded READ ImgLoaded NOTIFY imgLoadedChanged)
  Q_PROPERTY(bool hasThumbnail READ HasThumbnail NOTIFY thumbnailChanged)
  Q_PROPERTY(bool coloured READ Coloured NOTIFY thumbnailChanged)
  Q_PROPERTY(int pictureId READ PictureId NOTIFY initialized)

 public:
  explicit ImageChooseButton(QObject* parent = nullptr);

  // Called by the row when it creates the button.
  void Initialize(const CategoriesIdResponse::Image& img);
  Q_INVOKABLE void Clicked();
  // Counts a view of the picture on the backend; the answer is not waited for or looked at.
  void IncreaseViewCount();
  // Marks the button and its record loaded and fills the page configuration from the textures.
  void SetUpImage();
  // Shows `texture` as the thumbnail.
  void SetThumbnail(const engine::Texture& texture);

  bool ImgLoaded() const { return imgLoaded; }
  bool HasThumbnail() const { return !texture2DIcon.IsNull(); }
  bool Coloured() const { return previousImage.has_value(); }
  int PictureId() const { return imageData.id; }
  // True while the picture is being opened (between the press and SetPage).
  bool IsOpening() const { return opening; }

  CategoriesIdResponse::Image imageData;
  engine::Texture outlineTexture;
  engine::Texture regionTexture;
  engine::Texture texture2DIcon;
  // The user's newest saved artwork of this picture, set by the row.
  std::optional<SavedImage> previousImage;
  std::optional<ColoringPageConfig> coloringPage;

 signals:
  void imgLoadedChanged();
  void thumbnailChanged();
  void initialized();

 private:
  void InitiateImageProcess();
  // Asks "Continue" or "Restart" and calls `choice` with true for "Continue"; closing the
  // question without a choice calls nothing.
  void AskContinueOrRestart(std::function<void(bool)> choice);
  void Continue();
  void StartFetching();
  engine::Routine FetchTextures();
  ColoringPageConfig& Page();

  QPointer<QQuickItem> outline;
  QPointer<QQuickItem> loading;
  QPointer<QQuickItem> newImage;
  QPointer<engine::ui::ScreenElement> elementLoading;
  bool imgLoaded = false;
  bool opening = false;
};

}  // namespace app

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <functional>

#include "app/core/ColoringPageConfig.h"
#include "app/core/VornGameManager.h"
#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"

namespace app {

class SharingController;

// The finish popup ("EndPanel" of "Sharing"): everything the person can do with the finished
// artwork, all on one capture of it taken when the popup comes up — publish it (to the gallery,
// or to the selected challenge in challenge mode), share it, save it to the photo gallery, colour
// on, start the picture afresh or go home. After a publish, share or save that worked, the rating
// prompt is offered until the person has chosen to rate.
class VornGameEndPopUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(app::SharingController* sharingController MEMBER sharingController)
  // The artwork with its frame, and without.
  Q_PROPERTY(QQuickItem* frameImage MEMBER frameImage)
  Q_PROPERTY(QQuickItem* outlineImage MEMBER outlineImage)
  Q_PROPERTY(bool isFrameApplied READ IsFrameApplied NOTIFY frameAppliedChanged)
  Q_PROPERTY(bool publishing READ IsPublishing NOTIFY publishingChanged)
  Q_MOC_INCLUDE("app/sharing/SharingController.h")

 public:
  static inline const QString LoginRequiredTitle = QStringLiteral("Login Required");
  static inline const QString LoginRequiredText = QStringLiteral("Please login for publishing.");
  static inline const QString PublishedToChallengeText = QStringLiteral("Image Published To Challenge");
  static inline const QString PublishedToGalleryText = QStringLiteral("Image Published To Gallery");
  static inline const QString PublishFailedText = QStringLiteral("Some Error Has Occured");
  static inline const QString SignedOutText = QStringLiteral("You need to be signed in to do action");
  static inline const QString ShareText =
      QStringLiteral("This art is colored using #Plumvale App. It's fun! Try it for free!");
  static inline const QString SaveQuestionText = QStringLiteral("Would you like to save this image to your gallery ?");
  static inline const QString SavedText = QStringLiteral("Image Saved.");
  static inline const QString SaveFailedText =
      QStringLiteral("Image saving failed.\n Check app storage permissions and try again.");
  static inline const QString RestartFailedText =
      QStringLiteral("This picture cannot be started afresh: its line art or region map is missing.");

  explicit VornGameEndPopUI(QObject* parent = nullptr);

  // Bound to the end of the artwork view's animate-in: captures the artwork (framed or not) and
  // brings the popup up.
  Q_INVOKABLE void AnimatedIn();
  Q_INVOKABLE void ApplyFrame();
  Q_INVOKABLE void RemoveFrame();
  Q_INVOKABLE void PublishButtonPressed();
  Q_INVOKABLE void ShareImagePressed();
  Q_INVOKABLE void SaveImageToGalleryPressed();
  Q_INVOKABLE void ContinueButtonPressed();
  Q_INVOKABLE void CancelButtonPressed();
  Q_INVOKABLE void ResetButtonPressed();

  void ShowRateUsAndChangeScene();
  void SetUpImage();

  // The capture every action works on (carrying its PNG once that is encoded).
  engine::Texture Picture() const;
  bool IsFrameApplied() const { return isFrameApplied; }
  bool IsPublishing() const { return publishing; }

 signals:
  void frameAppliedChanged();
  void publishingChanged();

 private:
  // Waits for the capture's PNG (encoded on the pool), then hands it to the gallery or the
  // challenge service.
  engine::Routine Publish(GameMode mode);
  bool CaptureEncoded() const;
  // Runs `action` once the capture's PNG is ready.
  engine::Routine AfterEncoding(std::function<void()> action);
  void Share();
  void SaveToGallery();
  void Published(bool succeeded, GameMode mode);
  void SetPublishing(bool value);
  // The page of a fresh start of `id`: `outline` and the region map saved with the artwork.
  std::optional<ColoringPageConfig> FreshPage(const QString& id, const engine::Texture& outline) const;

  QPointer<SharingController> sharingController;
  QPointer<QQuickItem> frameImage;
  QPointer<QQuickItem> outlineImage;
  bool isFrameApplied = false;
  bool publishing = false;
};

}  // namespace app

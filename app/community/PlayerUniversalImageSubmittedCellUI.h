#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "app/community/CellPicture.h"
#include "app/community/GalleryRecords.h"
#include "app/community/LikeHeart.h"
#include "app/community/PublisherFollow.h"
#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"

namespace app {

// A cell of the gallery tab's artwork list: one published artwork with its publisher's name and
// photo, its age, its like count and heart, the follow controls and the three-dots button. The
// list binds it to a row of the shared gallery list and takes it back as the user scrolls.
class PlayerUniversalImageSubmittedCellUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* playerName MEMBER playerName)
  Q_PROPERTY(QQuickItem* timeSubmitted MEMBER timeSubmitted)
  Q_PROPERTY(QQuickItem* totalLikes MEMBER totalLikes)
  Q_PROPERTY(QQuickItem* likeButton MEMBER likeButton)
  Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage)
  Q_PROPERTY(QQuickItem* userImage MEMBER userImage)
  Q_PROPERTY(QQuickItem* userPlaceholder MEMBER userPlaceholder)
  Q_PROPERTY(QQuickItem* followButton MEMBER followButton)
  Q_PROPERTY(QQuickItem* unFollowButton MEMBER unFollowButton)
  Q_PROPERTY(QQuickItem* checkMark MEMBER checkMark)
  Q_PROPERTY(QQuickItem* loadingImage MEMBER loadingImage)
  Q_PROPERTY(QQuickItem* dummyImage MEMBER dummyImage)
  // The artwork of the row bound, and the one whose picture is shown (0: none).
  Q_PROPERTY(int imageId READ ImageId NOTIFY modelChanged)
  Q_PROPERTY(int shownImageId READ ShownImageId NOTIFY pictureChanged)

 public:
  explicit PlayerUniversalImageSubmittedCellUI(QObject* parent = nullptr);
  ~PlayerUniversalImageSubmittedCellUI() override;

  Q_INVOKABLE void ScrollCellIndex(int idx);
  Q_INVOKABLE void ScrollCellReturn();
  void InitCell(const GalleryImage& model);
  Q_INVOKABLE void LikeButtonPressed(bool isLiked);
  Q_INVOKABLE void FollowButtonPressed(bool isFollowing);
  Q_INVOKABLE void OnImageClicked();
  Q_INVOKABLE void ThreeDotsPressed();

  int ImageId() const { return imageModel ? imageModel->id : 0; }
  int ShownImageId() const { return picture.ShownId(); }
  const std::optional<GalleryImage>& ImageModel() const { return imageModel; }
  const PublisherFollow& Follow() const { return follow; }

  std::optional<GalleryImage> imageModel;

 signals:
  void modelChanged();
  void pictureChanged();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void GetAndSetImage();
  void GetAndSetPhoto();
  bool IsOwnArtwork() const;

  QPointer<QQuickItem> playerName;
  QPointer<QQuickItem> timeSubmitted;
  QPointer<QQuickItem> totalLikes;
  QPointer<QQuickItem> likeButton;
  QPointer<QQuickItem> mainImage;
  QPointer<QQuickItem> userImage;
  QPointer<QQuickItem> userPlaceholder;
  QPointer<QQuickItem> followButton;
  QPointer<QQuickItem> unFollowButton;
  QPointer<QQuickItem> checkMark;
  QPointer<QQuickItem> loadingImage;
  QPointer<QQuickItem> dummyImage;

  void SetUp();

  bool setUp = false;
  CellPicture picture;
  CellPicture photo;
  PublisherFollow follow;
  LikeHeart like;
};

}  // namespace app

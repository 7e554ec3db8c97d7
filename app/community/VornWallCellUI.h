#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "app/artworks/SavedImage.h"
#include "app/community/CellPicture.h"
#include "app/community/GalleryRecords.h"
#include "app/community/LikeHeart.h"
#include "app/community/PublisherFollow.h"
#include "app/core/ChallengeRecords.h"
#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"

namespace app {

// A cell of the wall: one large artwork with its user's name, its age, its like count and heart,
// the follow controls and the three-dots button. The artwork is a published one, a challenge's
// entry (no likes: its count reads "N/A") or one saved on the device, as the wall's mode says.
class VornWallCellUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* heartToggleButton MEMBER heartToggleButton)
  Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage)
  Q_PROPERTY(QQuickItem* userName MEMBER userName)
  Q_PROPERTY(QQuickItem* timeCreated MEMBER timeCreated)
  Q_PROPERTY(QQuickItem* likes MEMBER likes)
  Q_PROPERTY(QQuickItem* dummyImage MEMBER dummyImage)
  Q_PROPERTY(QQuickItem* loader MEMBER loader)
  Q_PROPERTY(QQuickItem* wallCell3DotsButton MEMBER wallCell3DotsButton)
  Q_PROPERTY(QQuickItem* followButton MEMBER followButton)
  Q_PROPERTY(QQuickItem* unFollowButton MEMBER unFollowButton)
  Q_PROPERTY(QQuickItem* checkMark MEMBER checkMark)
  Q_PROPERTY(int imageId READ ImageId NOTIFY modelChanged)
  Q_PROPERTY(int shownImageId READ ShownImageId NOTIFY pictureChanged)

 public:
  explicit VornWallCellUI(QObject* parent = nullptr);
  ~VornWallCellUI() override;

  Q_INVOKABLE void ScrollCellIndex(int idx);
  Q_INVOKABLE void ScrollCellReturn();
  // At most one of the three is set.
  void InitCell(const std::optional<ChallengePicture>& cgModel, const std::optional<GalleryImage>& galleryModel,
                const std::optional<SavedImage>& savedImageModel);
  Q_INVOKABLE void LikeButtonPressed(bool isLiked);
  Q_INVOKABLE void FollowButtonPressed(bool isFollowing);
  Q_INVOKABLE void ThreeDotsPressed();

  // The file name a wall artwork is saved to the photo gallery under.
  static QString GetImageSaveName(const GalleryImage& image);
  static QString GetImageSaveName(const ChallengePicture& entry) { return QString::number(entry.user_id); }

  int ImageId() const;
  int ShownImageId() const { return picture.ShownId(); }

  std::optional<ChallengePicture> challengePictureModel;
  std::optional<GalleryImage> galleryImage;
  std::optional<SavedImage> savedImage;

 signals:
  void modelChanged();
  void pictureChanged();

 protected:
  void Awake() override;

 private:
  void GetAndSetImage(const QString& address, qint32 id);
  void GetAndSetLocalImage();
  // The publisher of the artwork shown, none for one saved on the device.
  const UserInfo* Publisher() const;

  QPointer<QQuickItem> heartToggleButton;
  QPointer<QQuickItem> mainImage;
  QPointer<QQuickItem> userName;
  QPointer<QQuickItem> timeCreated;
  QPointer<QQuickItem> likes;
  QPointer<QQuickItem> dummyImage;
  QPointer<QQuickItem> loader;
  QPointer<QQuickItem> wallCell3DotsButton;
  QPointer<QQuickItem> followButton;
  QPointer<QQuickItem> unFollowButton;
  QPointer<QQuickItem> checkMark;

  void SetUp();

  bool setUp = false;
  CellPicture picture;
  PublisherFollow follow;
  LikeHeart like;
};

}  // namespace app

#include "app/community/VornWallCellUI.h"

#include <QDateTime>
#include <limits>

#include "app/accounts/VornUserManager.h"
#include "app/artworks/VornImagesManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/core/VornUtils.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/ToggleRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

using engine::ui::TextRef;
using engine::ui::ToggleRef;

VornWallCellUI::VornWallCellUI(QObject* parent) : engine::Component(parent) {}

VornWallCellUI::~VornWallCellUI() {
  follow.Unbind();
  picture.Clear();
  delete requestLike.data();
}

void VornWallCellUI::Awake() { SetUp(); }

void VornWallCellUI::SetUp() {
  // The list may bind the cell before it is awake: the heart's handler must be there first, or
  // the state set by the binding would swallow the user's first tap.
  if (setUp) return;
  setUp = true;
  ToggleRef(heartToggleButton).OnValueChanged(this, [this](bool on) { LikeButtonPressed(on); });
  picture.SetItems(mainImage, dummyImage, loader);
  follow.SetItems(followButton, unFollowButton, checkMark);
}

QString VornWallCellUI::GetImageSaveName(const GalleryImage& image) {
  return VornImagesManager::ProductName() + QStringLiteral("_gallery_") + QString::number(image.id);
}

void VornWallCellUI::ScrollCellIndex(int idx) {
  SetUp();
  const ToggleRef heart(heartToggleButton);
  if (heart.IsOn()) {
    localToggle = true;
    heart.SetOn(false);
  }
  galleryImage.reset();
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  const GalleryImage* image = gallery ? gallery->GetImageForIndex(idx) : nullptr;
  InitCell(image ? std::optional<GalleryImage>(*image) : std::nullopt);
}

void VornWallCellUI::ScrollCellReturn() {
  follow.Unbind();
  picture.Clear();
  galleryImage.reset();
  emit modelChanged();
  emit pictureChanged();
}

bool VornWallCellUI::IsOwnArtwork() const {
  VornUserManager* users = VornUserManager::Instance();
  return galleryImage && users && users->IsSignedIn() &&
         QString::number(galleryImage->user.id) == users->GetUser().GetCurrentUser().user_id;
}

void VornWallCellUI::InitCell(const std::optional<GalleryImage>& galleryModel) {
  galleryImage = galleryModel;
  emit modelChanged();
  if (!galleryImage) {
    picture.Clear();
    return;
  }
  TextRef(userName).SetPlainText(galleryImage->user.username);
  TextRef(likes).SetPlainText(QString::number(galleryImage->like));
  const ToggleRef heart(heartToggleButton);
  const bool liked = galleryImage->like > 0;
  if (heart.IsOn() != liked) {
    localToggle = true;
    heart.SetOn(liked);
  }
  TextRef(timeCreated)
      .SetPlainText(VornUtils::GetRemainingTimeString(QDateTime::fromString(galleryImage->created_at, Qt::ISODate)) +
                    QLatin1Char(' '));
  follow.Bind(this, QString::number(galleryImage->user.id), IsOwnArtwork());
  GetAndSetImage();
}

void VornWallCellUI::GetAndSetImage() {
  QPointer<VornWallCellUI> self(this);
  picture.Load(this, galleryImage->GetCorrectImageUrlForPreview(true), engine::WebRequest::Cache::Off, galleryImage->id,
               CellPicture::Shape::Square, [self](bool) {
                 if (self) emit self->pictureChanged();
               });
  emit pictureChanged();
}

void VornWallCellUI::RevertHeart(bool isLiked) {
  localToggle = true;
  ToggleRef(heartToggleButton).SetOn(!isLiked);
}

void VornWallCellUI::LikeButtonPressed(bool isLiked) {
  if (localToggle) {
    localToggle = false;
    return;
  }
  VornUIUtilites* ui = VornUIUtilites::Instance();
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->IsSignedIn()) {
    RevertHeart(isLiked);
    if (ui) ui->ShowSignUpInUI();
    return;
  }
  if (!galleryImage) return RevertHeart(isLiked);
  if (IsOwnArtwork()) {
    RevertHeart(isLiked);
    if (ui) ui->ShowToast(QStringLiteral("You cant like your own images"));
    return;
  }
  if (requestLike && !requestLike->IsDone()) return RevertHeart(isLiked);
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery) return;
  const qint64 before = TextRef(likes).Text().toLongLong();
  const qint64 shown = std::clamp<qint64>(before + (isLiked ? 1 : -1), 0, std::numeric_limits<qint32>::max());
  TextRef(likes).SetPlainText(QString::number(shown));
  const qint32 id = galleryImage->id;
  QPointer<VornWallCellUI> self(this);
  requestLike = gallery->SendLike(this, id, isLiked, [self, id, before, isLiked](std::optional<qint32> count) {
    if (!self || !self->galleryImage || self->galleryImage->id != id) return;
    // The backend's count, or the one shown before when it refused: never one made up here.
    self->galleryImage->like = count.value_or(qint32(before));
    TextRef(self->likes).SetPlainText(QString::number(self->galleryImage->like));
    if (count)
      if (VornUIUtilites* toast = VornUIUtilites::Instance())
        toast->ShowToast(QStringLiteral("Image") + (isLiked ? QString() : QStringLiteral("Un")) + QStringLiteral(" Liked"));
  });
}

void VornWallCellUI::FollowButtonPressed(bool isFollowing) {
  VornUIUtilites* ui = VornUIUtilites::Instance();
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->IsSignedIn()) {
    if (ui) ui->ShowSignUpInUI();
    return;
  }
  if (!galleryImage) return;
  if (IsOwnArtwork()) {
    if (ui) ui->ShowToast(QStringLiteral("You cant follow yourself"));
    return;
  }
  follow.AnnounceChoice(isFollowing);
  const QString username = galleryImage->user.username;
  follow.Send(this, isFollowing, [username, isFollowing](engine::WebRequest& answer) {
    if (answer.StatusCode() != 200 || !answer.IsSuccess()) return;
    if (VornUIUtilites* toast = VornUIUtilites::Instance())
      toast->ShowToast(username + (isFollowing ? QString() : QStringLiteral("Un")) + QStringLiteral(" Followed"));
    if (VornUserManager* manager = VornUserManager::Instance()) manager->RefreshFollowedUsers();
  });
}

void VornWallCellUI::ThreeDotsPressed() {
  if (!galleryImage) return;
  VornGameManager* game = VornGameManager::Instance();
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!game || !gallery) return;
  game->currentlyClickedWallImageTexture = picture.Texture();
  gallery->currentlySelectedWallGalleryPicture = galleryImage;
  gallery->currentWallCellImage = galleryImage;
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("ThreeDots"), QStringLiteral("Menu"));
}

}  // namespace app

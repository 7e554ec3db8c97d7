#include "app/community/PlayerUniversalImageSubmittedCellUI.h"

#include <QDateTime>
#include <limits>

#include "app/accounts/VornUserManager.h"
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

PlayerUniversalImageSubmittedCellUI::PlayerUniversalImageSubmittedCellUI(QObject* parent) : engine::Component(parent) {}

PlayerUniversalImageSubmittedCellUI::~PlayerUniversalImageSubmittedCellUI() {
  follow.Unbind();
  picture.Clear();
  photo.Clear();
  delete requestLike.data();
}

void PlayerUniversalImageSubmittedCellUI::Awake() { SetUp(); }

void PlayerUniversalImageSubmittedCellUI::SetUp() {
  // The list may bind the cell before it is awake: the heart's handler must be there first, or
  // the state set by the binding would swallow the user's first tap.
  if (setUp) return;
  setUp = true;
  ToggleRef(likeButton).OnValueChanged(this, [this](bool on) { LikeButtonPressed(on); });
  picture.SetItems(mainImage, dummyImage, loadingImage);
  photo.SetItems(userImage, userPlaceholder, nullptr);
  follow.SetItems(followButton, unFollowButton, checkMark);
}

void PlayerUniversalImageSubmittedCellUI::OnDisable() { picture.Clear(); }

void PlayerUniversalImageSubmittedCellUI::ScrollCellIndex(int idx) {
  SetUp();
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  const GalleryImage* image = gallery ? gallery->GetImageForIndex(idx) : nullptr;
  if (!image) return;
  imageModel = *image;
  InitCell(*imageModel);
}

void PlayerUniversalImageSubmittedCellUI::ScrollCellReturn() {
  follow.Unbind();
  const ToggleRef heart(likeButton);
  if (heart.IsOn()) {
    localToggle = true;
    heart.SetOn(false);
  }
  picture.Clear();
  photo.Clear();
  imageModel.reset();
  emit modelChanged();
  emit pictureChanged();
}

bool PlayerUniversalImageSubmittedCellUI::IsOwnArtwork() const {
  VornUserManager* users = VornUserManager::Instance();
  return imageModel && users && users->IsSignedIn() &&
         QString::number(imageModel->user.id) == users->GetUser().GetCurrentUser().user_id;
}

void PlayerUniversalImageSubmittedCellUI::ShowLikes(qint32 count) const {
  TextRef(totalLikes).SetPlainText(QString::number(count));
}

void PlayerUniversalImageSubmittedCellUI::InitCell(const GalleryImage& model) {
  imageModel = model;
  TextRef(timeSubmitted)
      .SetPlainText(VornUtils::GetRemainingTimeString(QDateTime::fromString(model.created_at, Qt::ISODate)));
  TextRef(playerName).SetPlainText(model.user.username);
  ShowLikes(model.like);
  const ToggleRef heart(likeButton);
  const bool liked = model.like != 0;
  if (heart.IsOn() != liked) {
    localToggle = true;
    heart.SetOn(liked);
  }
  const bool own = IsOwnArtwork();
  heart.SetInteractable(!own);
  follow.Bind(this, QString::number(model.user.id), own);
  GetAndSetImage();
  GetAndSetPhoto();
  emit modelChanged();
}

void PlayerUniversalImageSubmittedCellUI::GetAndSetImage() {
  QPointer<PlayerUniversalImageSubmittedCellUI> self(this);
  picture.Load(this, imageModel->GetCorrectImageUrlForPreview(false), engine::WebRequest::Cache::Allowed, imageModel->id,
               CellPicture::Shape::Square, [self](bool) {
                 if (self) emit self->pictureChanged();
               });
  emit pictureChanged();
}

void PlayerUniversalImageSubmittedCellUI::GetAndSetPhoto() {
  photo.Load(this, imageModel->user.photo, engine::WebRequest::Cache::Allowed, imageModel->user.id,
             CellPicture::Shape::Round);
}

void PlayerUniversalImageSubmittedCellUI::RevertHeart(bool isLiked) {
  localToggle = true;
  ToggleRef(likeButton).SetOn(!isLiked);
}

void PlayerUniversalImageSubmittedCellUI::LikeButtonPressed(bool isLiked) {
  if (localToggle) {
    localToggle = false;
    return;
  }
  if (!imageModel) return;
  VornUIUtilites* ui = VornUIUtilites::Instance();
  if (IsOwnArtwork()) {
    RevertHeart(isLiked);
    if (ui) ui->ShowToast(QStringLiteral("You cant like your own images"));
    return;
  }
  if (requestLike && !requestLike->IsDone()) return RevertHeart(isLiked);
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!gallery) return;
  const qint64 before = TextRef(totalLikes).Text().toLongLong();
  const qint64 shown = std::clamp<qint64>(before + (isLiked ? 1 : -1), 0, std::numeric_limits<qint32>::max());
  ShowLikes(qint32(shown));
  const QString name = imageModel->scratch.name;
  const qint32 id = imageModel->id;
  QPointer<PlayerUniversalImageSubmittedCellUI> self(this);
  requestLike = gallery->SendLike(this, id, isLiked, [self, id, before, isLiked, name](std::optional<qint32> count) {
    if (!self || !self->imageModel || self->imageModel->id != id) return;
    // The backend's count, or the one shown before when it refused: never one made up here.
    self->imageModel->like = count.value_or(qint32(before));
    self->ShowLikes(self->imageModel->like);
    if (count)
      if (VornUIUtilites* toast = VornUIUtilites::Instance())
        toast->ShowToast(name + (isLiked ? QString() : QStringLiteral("Un")) + QStringLiteral(" Liked"));
  });
}

void PlayerUniversalImageSubmittedCellUI::FollowButtonPressed(bool isFollowing) {
  if (!imageModel) return;
  VornUIUtilites* ui = VornUIUtilites::Instance();
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->IsSignedIn()) {
    if (ui) ui->ShowSignUpInUI();
    return;
  }
  if (IsOwnArtwork()) {
    if (ui) ui->ShowToast(QStringLiteral("You cant follow yourself"));
    return;
  }
  follow.AnnounceChoice(isFollowing);
  const QString username = imageModel->user.username;
  follow.Send(this, isFollowing, [username, isFollowing](engine::WebRequest& answer) {
    if (answer.StatusCode() != 200 || !answer.IsSuccess()) return;
    if (VornUIUtilites* toast = VornUIUtilites::Instance())
      toast->ShowToast(username + (isFollowing ? QString() : QStringLiteral("Un")) + QStringLiteral(" Followed"));
    if (VornUserManager* manager = VornUserManager::Instance()) manager->RefreshFollowedUsers();
  });
}

void PlayerUniversalImageSubmittedCellUI::OnImageClicked() {
  if (!imageModel) return;
  VornGameManager* game = VornGameManager::Instance();
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!game || !gallery) return;
  game->wallShowingMode = WallShowingMode::gallery;
  gallery->currentlySelectedWallGalleryPicture = imageModel;
  game->currentlySelectedPictureGalleryPictureID = QString::number(imageModel->id);
  if (auto* screens = engine::ui::UIScreenManager::Instance()) screens->Show(QStringLiteral("Wall"), QStringLiteral("Menu"));
}

void PlayerUniversalImageSubmittedCellUI::ThreeDotsPressed() {
  if (!imageModel) return;
  VornGameManager* game = VornGameManager::Instance();
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!game || !gallery) return;
  gallery->currentlySelectedWallGalleryPicture = imageModel;
  gallery->currentWallCellImage = imageModel;
  game->currentlyClickedWallImageTexture = picture.Texture();
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("ThreeDots"), QStringLiteral("Menu"));
}

}  // namespace app

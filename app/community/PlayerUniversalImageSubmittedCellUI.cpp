/*
 * Shows one published artwork in a recycled list cell, with its picture, publisher, like heart and
 * follow buttons. ScrollCellIndex() takes the artwork from the gallery manager and InitCell()
 * spreads it over the helpers; ScrollCellReturn() empties them again. imageModel is the shared
 * state: it is unset while the cell shows no artwork, and the tap handlers then do nothing.
 * SetUp() must run before any binding, so both Awake() and ScrollCellIndex() call it. Taps on the
 * picture or the three dots leave the selection in the managers and open the next screen.
 */
#include "app/community/PlayerUniversalImageSubmittedCellUI.h"

#include <QDateTime>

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

// The helpers' answer handlers point back at members of this cell, so they are unbound and their
// requests dropped while those members still exist.
PlayerUniversalImageSubmittedCellUI::~PlayerUniversalImageSubmittedCellUI() {
  follow.Unbind();
  picture.Clear();
  photo.Clear();
  like.Abort();
}

void PlayerUniversalImageSubmittedCellUI::Awake() { SetUp(); }

void PlayerUniversalImageSubmittedCellUI::SetUp() {
  // The list may bind the cell before it is awake: the heart's handler must be there first, or
  // the state set by the binding would swallow the user's first tap.
  if (setUp) return;
  // Set once and not reset, so a recycled cell does not attach the heart's handler a second time.
  setUp = true;
  like.SetItems(likeButton, totalLikes);
  like.OnPressed(this, [this](bool on) { LikeButtonPressed(on); });
  picture.SetItems(mainImage, dummyImage, loadingImage);
  // The photo has no spinner; CellPicture skips an item that is null.
  photo.SetItems(userImage, userPlaceholder, nullptr);
  follow.SetItems(followButton, unFollowButton, checkMark);
}

void PlayerUniversalImageSubmittedCellUI::OnDisable() { picture.Clear(); }

void PlayerUniversalImageSubmittedCellUI::ScrollCellIndex(int idx) {
  SetUp();
  const VornGalleryManager* gallery = VornGalleryManager::Instance();
  const GalleryImage* image = gallery ? gallery->GetImageForIndex(idx) : nullptr;
  // Without a gallery manager or an image at this index, the cell keeps what it showed before.
  if (!image) return;
  imageModel = *image;
  InitCell(*imageModel);
}

void PlayerUniversalImageSubmittedCellUI::ScrollCellReturn() {
  follow.Unbind();
  // Switched off quietly, so that recycling the cell is not taken for an unlike.
  like.SetQuietly(false);
  picture.Clear();
  photo.Clear();
  imageModel.reset();
  emit modelChanged();
  emit pictureChanged();
}

bool PlayerUniversalImageSubmittedCellUI::IsOwnArtwork() const {
  // False while no artwork is bound.
  return imageModel && PublisherFollow::IsSignedInUser(imageModel->user);
}

void PlayerUniversalImageSubmittedCellUI::InitCell(const GalleryImage& model) {
  // ScrollCellIndex() passes the cell's own model, in which case this assignment changes nothing.
  imageModel = model;
  TextRef(timeSubmitted)
      .SetPlainText(VornUtils::GetRemainingTimeString(QDateTime::fromString(model.created_at, Qt::ISODate)));
  TextRef(playerName).SetPlainText(model.user.username);
  like.Show(model.id, model.like);
  const bool own = IsOwnArtwork();
  // Set again on each binding, because the recycled cell may have shown an artwork of the other
  // kind before.
  ToggleRef(likeButton).SetInteractable(!own);
  follow.Bind(this, QString::number(model.user.id), own);
  GetAndSetImage();
  GetAndSetPhoto();
  emit modelChanged();
}

void PlayerUniversalImageSubmittedCellUI::GetAndSetImage() {
  QPointer<PlayerUniversalImageSubmittedCellUI> self(this);
  // Asks for the small preview, which falls back to the general one when it is null.
  picture.Load(this, imageModel->GetCorrectImageUrlForPreview(false), engine::WebRequest::Cache::Allowed, imageModel->id,
               CellPicture::Shape::Square, [self](bool) {
                 if (self) emit self->pictureChanged();
               });
  // pictureChanged is sent here for the start of the load, when the old picture has gone, and
  // again from the callback when the download ends.
  emit pictureChanged();
}

void PlayerUniversalImageSubmittedCellUI::GetAndSetPhoto() {
  // The row id here is the user's, not the artwork's. A user without a photo address keeps the
  // placeholder.
  photo.Load(this, imageModel->user.photo, engine::WebRequest::Cache::Allowed, imageModel->user.id,
             CellPicture::Shape::Round);
}

void PlayerUniversalImageSubmittedCellUI::LikeButtonPressed(bool isLiked) {
  if (!imageModel) return;
  // The heart is disabled for the user's own artwork, but a change that still gets here is undone
  // and explained instead of sent.
  if (IsOwnArtwork()) {
    like.Revert(isLiked);
    if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowToast(QStringLiteral("You cant like your own images"));
    return;
  }
  // Copied, so the message does not depend on what the cell holds when the answer comes.
  const QString name = imageModel->scratch.name;
  like.Send(this, isLiked, [name, isLiked] {
    if (VornUIUtilites* toast = VornUIUtilites::Instance())
      toast->ShowToast(name + (isLiked ? QString() : QStringLiteral("Un")) + QStringLiteral(" Liked"));
  });
}

void PlayerUniversalImageSubmittedCellUI::FollowButtonPressed(bool isFollowing) {
  if (imageModel) follow.Press(this, isFollowing, imageModel->user);
}

void PlayerUniversalImageSubmittedCellUI::OnImageClicked() {
  if (!imageModel) return;
  VornGameManager* game = VornGameManager::Instance();
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  // Both managers are needed; checking them first means the selection is never left half made.
  if (!game || !gallery) return;
  game->wallShowingMode = WallShowingMode::gallery;
  // The whole record is handed over as well as its id, and both are in place before the wall is
  // shown.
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
  // The menu is opened for a gallery picture, so an entry chosen earlier must not remain beside
  // it.
  gallery->currentWallCellEntry.reset();
  // An empty texture is passed on if the picture has not arrived yet.
  game->currentlyClickedWallImageTexture = picture.Texture();
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("ThreeDots"), QStringLiteral("Menu"));
}

}  // namespace app

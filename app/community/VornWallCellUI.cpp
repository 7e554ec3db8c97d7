/*
 * Fills one reusable wall cell from the manager that holds the artworks of the current wall mode,
 * and empties it when the list takes it back. An index becomes a copied record, and the record
 * then drives the texts, the heart, the follow controls and the picture. The three optional
 * records are the state the press handlers share: they tell whose artwork was tapped and whether
 * the action applies to it. SetUp has to run before a record is bound, which is why both Awake and
 * the index binding call it.
 */
#include "app/community/VornWallCellUI.h"

#include <QDateTime>

#include "app/accounts/VornUserManager.h"
#include "app/artworks/VornImagesManager.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/community/VornGalleryManager.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornUIUtilites.h"
#include "app/core/VornUtils.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/UIScreenManager.h"

namespace app {

using engine::ui::TextRef;

namespace {

void SetShown(QQuickItem* item, bool shown) {
  if (item) item->setVisible(shown);
}

QString Age(const QDateTime& time) { return VornUtils::GetRemainingTimeString(time) + QLatin1Char(' '); }

}  // namespace

VornWallCellUI::VornWallCellUI(QObject* parent) : engine::Component(parent) {}

VornWallCellUI::~VornWallCellUI() {
  follow.Unbind();
  picture.Clear();
  like.Abort();
}

void VornWallCellUI::Awake() { SetUp(); }

// Its body runs once, on whichever of Awake and ScrollCellIndex comes first; later calls stop at
// the flag, so the heart's handler is not registered again.
void VornWallCellUI::SetUp() {
  // The list may bind the cell before it is awake: the heart's handler must be there first, or
  // the state set by the binding would swallow the user's first tap.
  if (setUp) return;
  setUp = true;
  like.SetItems(heartToggleButton, likes);
  like.OnPressed(this, [this](bool on) { LikeButtonPressed(on); });
  picture.SetItems(mainImage, dummyImage, loader);
  follow.SetItems(followButton, unFollowButton, checkMark);
}

// An image with id 42 gets a name ending in "_gallery_42".
QString VornWallCellUI::GetImageSaveName(const GalleryImage& image) {
  return VornImagesManager::ProductName() + QStringLiteral("_gallery_") + QString::number(image.id);
}

// Gives 0 both for an empty cell and for one showing a saved artwork, so 0 does not prove that the
// cell is empty.
int VornWallCellUI::ImageId() const {
  if (galleryImage) return galleryImage->id;
  return challengePictureModel ? challengePictureModel->id : 0;
}

// The result points into the cell's own records: it is valid until the next InitCell or
// ScrollCellReturn replaces them, so don't keep it.
const UserInfo* VornWallCellUI::Publisher() const {
  if (challengePictureModel) return &challengePictureModel->user;
  return galleryImage ? &galleryImage->user : nullptr;
}

void VornWallCellUI::ScrollCellIndex(int idx) {
  SetUp();
  like.SetQuietly(false);
  // A saved artwork bound earlier hid these two, and InitCell never shows them again by itself.
  SetShown(likes, true);
  SetShown(heartToggleButton, true);
  const VornGameManager* game = VornGameManager::Instance();
  const WallShowingMode mode = game ? game->wallShowingMode : WallShowingMode::gallery;
  // One of these at most gets filled, as InitCell requires. They are copies, so the cell does not
  // depend on a manager's list staying unchanged. If the manager is missing or holds nothing at
  // the index, they stay empty and InitCell unbinds the cell.
  std::optional<ChallengePicture> entry;
  std::optional<GalleryImage> image;
  std::optional<SavedImage> saved;
  if (mode == WallShowingMode::challenge) {
    if (const VornChallengesManager* challenges = VornChallengesManager::Instance())
      entry = challenges->GetImageForIndex(idx);
  } else if (mode == WallShowingMode::local) {
    if (const VornImagesManager* images = VornImagesManager::Instance())
      if (const SavedImage* found = images->GetSavedImageForIndex(idx)) saved = *found;
  } else if (const VornGalleryManager* gallery = VornGalleryManager::Instance()) {
    // The featured and similar modes end up here too, not just gallery.
    if (const GalleryImage* found = gallery->GetImageForIndex(idx)) image = *found;
  }
  InitCell(entry, image, saved);
}

void VornWallCellUI::ScrollCellReturn() {
  follow.Unbind();
  picture.Clear();
  challengePictureModel.reset();
  galleryImage.reset();
  savedImage.reset();
  SetShown(likes, true);
  SetShown(heartToggleButton, true);
  SetShown(wallCell3DotsButton, true);
  // Sent after the records are reset, so a binding that rereads imageId now gets 0.
  emit modelChanged();
  emit pictureChanged();
}

void VornWallCellUI::InitCell(const std::optional<ChallengePicture>& cgModel,
                              const std::optional<GalleryImage>& galleryModel,
                              const std::optional<SavedImage>& savedImageModel) {
  challengePictureModel = cgModel;
  galleryImage = galleryModel;
  savedImage = savedImageModel;
  emit modelChanged();
  SetShown(wallCell3DotsButton, !savedImage);
  if (savedImage) {
    VornUserManager* users = VornUserManager::Instance();
    TextRef(userName).SetPlainText(users && users->IsSignedIn() ? users->GetUser().GetCurrentUser().username : QString());
    // Likes belong to published artworks.
    like.Clear();
    SetShown(likes, false);
    SetShown(heartToggleButton, false);
    TextRef(timeCreated).SetPlainText(Age(savedImage->returnTimeStamp()));
    // The user's own artwork: no one to follow.
    follow.Bind(this, {}, true);
    GetAndSetLocalImage();
    // Must not go on: Publisher() gives null for a saved artwork, and the branch below would clear
    // the picture just shown.
    return;
  }
  const UserInfo* publisher = Publisher();
  // Saved artworks have returned above, so null means that neither other record is set.
  if (!publisher) {
    follow.Unbind();
    picture.Clear();
    return;
  }
  TextRef(userName).SetPlainText(publisher->username);
  if (galleryImage) like.Show(galleryImage->id, galleryImage->like);
  else like.Clear(QStringLiteral("N/A"));
  // A publisher was found, so without a gallery image the challenge record must be set; the
  // dereferences here and below rely on that.
  const QString created = galleryImage ? galleryImage->created_at : challengePictureModel->created_at;
  TextRef(timeCreated).SetPlainText(Age(QDateTime::fromString(created, Qt::ISODate)));
  follow.Bind(this, QString::number(publisher->id), PublisherFollow::IsSignedInUser(*publisher));
  if (galleryImage) GetAndSetImage(galleryImage->GetCorrectImageUrlForPreview(true), galleryImage->id);
  else GetAndSetImage(challengePictureModel->GetCorrectImageUrlForPreview(true), challengePictureModel->id);
}

// Signals when the load has been started and again when it is answered, whether it succeeded or
// not, because shownImageId is reread only on pictureChanged. The guarded pointer covers an answer
// that comes after the cell is gone.
void VornWallCellUI::GetAndSetImage(const QString& address, qint32 id) {
  QPointer<VornWallCellUI> self(this);
  picture.Load(this, address, engine::WebRequest::Cache::Off, id, CellPicture::Shape::Square, [self](bool) {
    if (self) emit self->pictureChanged();
  });
  emit pictureChanged();
}

// Call it only with savedImage set, as it is dereferenced unchecked.
void VornWallCellUI::GetAndSetLocalImage() {
  const int side = VornUtils::GetImageSizeAccordingToScreenSize();
  QImage icon(savedImage->GetIconImagePath());
  // An unreadable file gives a null image, which is passed on unscaled. Others are fitted into a
  // square without distortion: with a side of 256, a 1024 by 512 icon becomes 256 by 128.
  if (!icon.isNull()) icon = icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  picture.Show(engine::Texture(icon));
  emit pictureChanged();
}

// The checks run in order: signed in, a gallery image, not the user's own. A tap refused by one of
// them is handed to Revert and no request is sent.
void VornWallCellUI::LikeButtonPressed(bool isLiked) {
  VornUIUtilites* ui = VornUIUtilites::Instance();
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->IsSignedIn()) {
    like.Revert(isLiked);
    if (ui) ui->ShowSignUpInUI();
    return;
  }
  // A challenge entry is rated in its challenge, not liked.
  if (!galleryImage) return like.Revert(isLiked);
  if (PublisherFollow::IsSignedInUser(galleryImage->user)) {
    like.Revert(isLiked);
    if (ui) ui->ShowToast(QStringLiteral("You cant like your own images"));
    return;
  }
  // The callback captures just the flag and looks the UI up again when it runs, so it needs
  // neither this cell nor the pointer fetched above.
  like.Send(this, isLiked, [isLiked] {
    if (VornUIUtilites* toast = VornUIUtilites::Instance())
      toast->ShowToast(QStringLiteral("Image") + (isLiked ? QString() : QStringLiteral("Un")) + QStringLiteral(" Liked"));
  });
}

void VornWallCellUI::FollowButtonPressed(bool isFollowing) {
  if (savedImage) {
    if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowToast(QStringLiteral("You cant follow yourself"));
    return;
  }
  if (const UserInfo* publisher = Publisher()) follow.Press(this, isFollowing, *publisher);
}

void VornWallCellUI::ThreeDotsPressed() {
  VornGameManager* game = VornGameManager::Instance();
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  if (!game || !gallery) return;
  if (savedImage) {
    if (VornUIUtilites* ui = VornUIUtilites::Instance())
      ui->ShowToast(QStringLiteral("Feature Disabled in local gallery viewing"));
    return;
  }
  if (!galleryImage && !challengePictureModel) return;
  game->currentlyClickedWallImageTexture = picture.Texture();
  // Both are assigned even though one is empty, so the record of an earlier tap on the other kind
  // of artwork does not linger.
  gallery->currentWallCellImage = galleryImage;
  gallery->currentWallCellEntry = challengePictureModel;
  // Replaced for gallery images only; after a tap on a challenge entry it still holds the previous
  // selection. The wall reads its user from here in gallery and similar modes.
  if (galleryImage) gallery->currentlySelectedWallGalleryPicture = galleryImage;
  if (auto* screens = engine::ui::UIScreenManager::Instance())
    screens->Show(QStringLiteral("ThreeDots"), QStringLiteral("Menu"));
}

}  // namespace app

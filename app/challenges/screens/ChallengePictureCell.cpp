/*
 * Binds one pooled list cell to a picture record and its preview. An index goes through the
 * virtual PictureAt to InitCell, which stores the record, tells subclasses, then starts the
 * download. ShowTexture is the single place that sets the image and hasPicture, so the two stay in
 * step.
 */
#include "app/challenges/screens/ChallengePictureCell.h"

#include <QLocale>

#include "app/challenges/VornChallengesManager.h"
#include "engine/ui/RawImageRef.h"

namespace app {

ChallengePictureCell::ChallengePictureCell(PreviewLoader::Cache cache, QObject* parent)
    : engine::Component(parent), cache(cache) {}

void ChallengePictureCell::OnDestroy() { loader.Abort(); }

std::optional<ChallengePicture> ChallengePictureCell::PictureAt(int idx) const {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  return challenges ? challenges->GetImageForIndex(idx) : std::nullopt;
}

void ChallengePictureCell::ScrollCellIndex(int idx) {
  // With no picture at this index the cell is left as it was.
  if (auto pic = PictureAt(idx)) InitCell(*pic);
}

void ChallengePictureCell::ScrollCellReturn() {
  loader.Abort();
  picture.reset();
  PictureChanged();
  ShowTexture({});
}

void ChallengePictureCell::InitCell(const ChallengePicture& pic) {
  picture = pic;
  PictureChanged();
  GetAndSetImage();
}

void ChallengePictureCell::GetAndSetImage() {
  if (!picture) return;
  // A reused cell must not show its former picture while the new one loads.
  ShowTexture({});
  QPointer<ChallengePictureCell> self(this);
  loader.Load(picture->GetCorrectImageUrlForPreview(false), cache, [self](const std::optional<engine::Texture>& texture) {
    if (!self) return;
    // A failed preview keeps the placeholder and stops its pulse.
    if (texture) self->ShowTexture(*texture);
    else emit self->changed();
  });
  // The signal from ShowTexture came before the request existed; this one lets the view read
  // `loading` as true.
  emit changed();
}

void ChallengePictureCell::ShowTexture(const engine::Texture& texture) {
  engine::ui::RawImageRef(mainImage).SetTexture(texture);
  hasPicture = !texture.IsNull();
  emit changed();
}

QString ChallengePictureCell::VotesText() const { return QString::number(picture ? picture->votes_count : 0); }

QString ChallengePictureCell::RatingText() const {
  // An average of 3.46 reads "3.5", or "3,5" where the locale uses a comma; without a picture it
  // is zero.
  return QLocale().toString(picture ? double(picture->votes_average) : 0.0, 'f', 1);
}

QString ChallengePictureCell::AuthorName() const { return picture ? picture->user.username : QString(); }

}  // namespace app

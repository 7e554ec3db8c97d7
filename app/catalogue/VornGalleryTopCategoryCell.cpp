#include "app/catalogue/VornGalleryTopCategoryCell.h"

#include "app/catalogue/CatalogueUi.h"
#include "engine/ui/TextRef.h"

namespace app {

VornGalleryTopCategoryCell::VornGalleryTopCategoryCell(QObject* parent) : engine::Component(parent) {}

void VornGalleryTopCategoryCell::InitCell(const Challenge& model) {
  challengeModel = model;
  // Challenge names are typed by people: shown as they are, never read as markup.
  engine::ui::TextRef(label).SetPlainText(model.name);
  emit modelChanged();
}

void VornGalleryTopCategoryCell::EnterChallengeButtonPressed() {
  CatalogueUi::SelectChallenge(challengeModel);
}

void VornGalleryTopCategoryCell::ButtonPressed(bool value) {
  if (!value) return;
  CatalogueUi::SetChallengeScreensOrigin(CatalogueUi::ChallengeScreensOrigin::gallery);
  CatalogueUi::SelectChallenge(challengeModel);
  // The callback may rebuild the gallery's list and with it this cell: a copy is called.
  const ButtonClick click = buttonClick;
  const Challenge model = challengeModel;
  if (click) click(model);
}

}  // namespace app

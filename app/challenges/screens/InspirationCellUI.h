#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/ChallengePictureCell.h"

namespace app {

// A colouring in the inspiration grid: a gallery artwork or a challenge entry, as the game mode
// says. It only shows its picture.
class InspirationCellUI : public app::ChallengePictureCell {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit InspirationCellUI(QObject* parent = nullptr) : ChallengePictureCell(PreviewLoader::Cache::Use, parent) {}

 protected:
  std::optional<ChallengePicture> PictureAt(int idx) const override;
};

}  // namespace app

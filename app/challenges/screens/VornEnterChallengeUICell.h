#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/ChallengePictureCell.h"

namespace app {

// An entry in a challenge's page; a tap opens it on the wall.
class VornEnterChallengeUICell : public app::ChallengePictureCell {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit VornEnterChallengeUICell(QObject* parent = nullptr) : ChallengePictureCell(PreviewLoader::Cache::Use, parent) {}

  Q_INVOKABLE void OnClick();
};

}  // namespace app

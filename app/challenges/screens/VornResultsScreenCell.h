#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/ChallengePictureCell.h"

namespace app {

// An entry in a challenge's results with its average rating and votes; a tap opens it on the wall. Its preview always comes from the network.
class VornResultsScreenCell : public app::ChallengePictureCell {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit VornResultsScreenCell(QObject* parent = nullptr) : ChallengePictureCell(PreviewLoader::Cache::Skip, parent) {}

  Q_INVOKABLE void Clicked();
};

}  // namespace app

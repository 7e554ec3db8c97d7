#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/ChallengePictureCell.h"

namespace app {

// An entry in the voting list with its number of votes; a tap opens the vote popup for it.
class VornVotingScreenCellUI : public app::ChallengePictureCell {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit VornVotingScreenCellUI(QObject* parent = nullptr) : ChallengePictureCell(PreviewLoader::Cache::Use, parent) {}

  Q_INVOKABLE void Clicked();
};

}  // namespace app

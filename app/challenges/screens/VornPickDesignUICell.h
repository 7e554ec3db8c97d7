#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/ChallengePictureCell.h"
#include "app/core/ColoringPageConfig.h"

namespace app {

// A design in the picker. The first tap of a signed-in user downloads its line art and region
// map and opens it for colouring in challenge mode; anyone else is asked to sign in.
class VornPickDesignUICell : public app::ChallengePictureCell {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool clicked READ WasClicked NOTIFY changed)

 public:
  explicit VornPickDesignUICell(QObject* parent = nullptr);

  Q_INVOKABLE void Clicked();
  // Opens the inspiration screen on this design: other people's colourings of it.
  Q_INVOKABLE void ShowInspiration();
  bool WasClicked() const { return clicked; }

  static inline const QString DownloadFailedText =
      QStringLiteral("This design could not be downloaded. Please try again later.");

 protected:
  void PictureChanged() override { clicked = false; }

 private:
  engine::Routine StartSceneChangeProcess(ChallengePicture entry);

  ColoringPageConfig coloringPage;
  bool clicked = false;
};

}  // namespace app

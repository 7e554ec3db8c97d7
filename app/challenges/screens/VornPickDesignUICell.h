#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/ChallengePictureCell.h"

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

 protected:
  void PictureChanged() override { clicked = false; }

 private:
  bool clicked = false;
};

}  // namespace app

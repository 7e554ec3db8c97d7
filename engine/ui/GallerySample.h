#pragma once

class QQuickItem;

namespace engine::ui {

// Puts sample content the gallery screen cannot make in QML (a sprite drawn in memory) into it.
class GallerySample {
 public:
  static void Fill(QQuickItem* galleryRoot);
};

}  // namespace engine::ui

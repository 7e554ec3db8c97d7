#pragma once

#include "engine/platform/DesktopFilePicker.h"
#include "engine/platform/PhotoPicker.h"

class QQmlEngine;

namespace engine::platform {

// The desktop's photo picker: a file dialog opened in the user's pictures folder.
class DesktopPhotoPicker : public PhotoPicker {
 public:
  explicit DesktopPhotoPicker(QQmlEngine* engine) : files(engine) {}
  void Pick(int maxPixels, std::function<void(PickResult)> done) override;

 private:
  DesktopFilePicker files;
};

}  // namespace engine::platform

#pragma once

#include <vector>

#include "engine/platform/PhotoPicker.h"

namespace engine::platform {

// The test double: keeps the limit of every pick and answers each at once with `answer`.
class RecordingPhotoPicker : public PhotoPicker {
 public:
  void Pick(int maxPixels, std::function<void(PickResult)> done) override {
    limits.push_back(maxPixels);
    if (done) done(answer);
  }
  const std::vector<int>& Limits() const { return limits; }
  PickResult answer{false, {}, QStringLiteral("No photo was chosen.")};

 private:
  std::vector<int> limits;
};

}  // namespace engine::platform

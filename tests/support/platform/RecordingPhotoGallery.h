#pragma once

#include <vector>

#include "engine/platform/PhotoGallery.h"

namespace engine::platform {

// The test double: keeps every save asked for and answers each at once with `answer`.
class RecordingPhotoGallery : public PhotoGallery {
 public:
  struct Saved {
    engine::Texture image;
    QString fileName;
  };
  void Save(const engine::Texture& image, const QString& fileName, std::function<void(PlatformResult)> done) override {
    saved.push_back({image, fileName});
    if (done) done(answer);
  }
  const std::vector<Saved>& SavedImages() const { return saved; }
  PlatformResult answer = PlatformResult::Success();

 private:
  std::vector<Saved> saved;
};

}  // namespace engine::platform

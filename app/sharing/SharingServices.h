#pragma once

namespace engine::platform {
class PhotoGallery;
class ShareSheet;
}  // namespace engine::platform

namespace app {

// The platform's share sheet and photo gallery as the finish popup reaches them: the desktop
// stand-ins (the pictures folder) unless a test hands in others.
class SharingServices {
 public:
  static engine::platform::ShareSheet& Sheet();
  static engine::platform::PhotoGallery& Gallery();
  // Null returns to the desktop stand-in; what is handed in must outlive its use.
  static void Use(engine::platform::ShareSheet* sheet);
  static void Use(engine::platform::PhotoGallery* gallery);
};

}  // namespace app

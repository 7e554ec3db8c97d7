#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace engine {

// A long-lived manager: the first copy becomes `Instance()` and is kept across scene loads; a copy
// made later (the same manager placed in another scene) destroys itself without waking, and the first
// keeps its state.
template <class T>
class PersistentSingleton : public Component {
 public:
  static T* Instance() { return static_cast<T*>(self); }

 protected:
  using Component::Component;
  ~PersistentSingleton() override {
    if (self == this) self = nullptr;
  }

  bool ClaimInstance() override {
    if (self && self != this) return false;
    self = this;
    if (SceneManager* scenes = SceneManager::Instance()) scenes->KeepAcrossLoads(this);
    return true;
  }

 private:
  static inline PersistentSingleton* self = nullptr;
};

}  // namespace engine

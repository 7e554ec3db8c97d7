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

// The base to name in a manager's class head: `class GameManager : public
// PLUMVALE_PERSISTENT_SINGLETON(GameManager)`. moc records a base class as it is written, and the
// template has no meta-object of its own (the manager's derives from Component's), so moc, and
// through it the QML tools, are shown Component, which is what the meta-object holds either way.
#ifdef Q_MOC_RUN
#define PLUMVALE_PERSISTENT_SINGLETON(T) engine::Component
#else
#define PLUMVALE_PERSISTENT_SINGLETON(T) engine::PersistentSingleton<T>
#endif

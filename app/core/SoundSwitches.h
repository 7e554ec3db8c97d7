#pragma once

namespace app {

// The app's sound and music switches, as the screens that flip them see them. The media service
// answers them once it exists (it stores the switches and sets the volumes); before that there is
// no service and a caller stores the switch itself.
class SoundSwitches {
 public:
  virtual ~SoundSwitches();
  virtual void ToggleMusicSound(bool on) = 0;
  virtual void ToggleEffectsSound(bool on) = 0;

  static SoundSwitches* Current() { return current; }

 protected:
  // The service announces itself while it lives.
  static void SetCurrent(SoundSwitches* service) { current = service; }

 private:
  static inline SoundSwitches* current = nullptr;
};

}  // namespace app

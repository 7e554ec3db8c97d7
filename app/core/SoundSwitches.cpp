/*
 * A destroyed service clears the current pointer only while it is still the current one.
 */
#include "app/core/SoundSwitches.h"

namespace app {

SoundSwitches::~SoundSwitches() {
  if (current == this) current = nullptr;
}

}  // namespace app

/*
 * Applies the width in Awake alone, so the element must be set before then.
 */
#include "app/core/VornPrefferedSizeFitter.h"

#include "engine/ui/LayoutElementRef.h"
#include "engine/ui/Screen.h"

namespace app {

void VornPrefferedSizeFitter::Awake() {
  if (element) engine::ui::LayoutElementRef(element).SetMinimumWidth(engine::ui::Screen::Width());
}

}  // namespace app

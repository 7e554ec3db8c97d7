/*
 * Polls the paged view and sets a toggle only where its state differs from the page showing,
 * leaving the others untouched.
 */
#include "app/core/VornDotCode.h"

#include "engine/ui/PagedViewRef.h"
#include "engine/ui/ToggleRef.h"

namespace app {

void VornDotCode::Update() {
  if (!scrollSnap) return;
  const int page = engine::ui::PagedViewRef(scrollSnap).CurrentPage();
  for (int i = 0; i < allToggles.size(); ++i) {
    const engine::ui::ToggleRef toggle(allToggles[i]);
    if (toggle.IsOn() != (i == page)) toggle.SetOn(i == page);
  }
}

}  // namespace app

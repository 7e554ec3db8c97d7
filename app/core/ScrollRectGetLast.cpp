#include "app/core/ScrollRectGetLast.h"

#include <algorithm>

#include "engine/ui/ScrollRef.h"

namespace app {

double ScrollRectGetLast::PositionFor(double elementY, double contentY) {
  // A content that has not moved gives no ratio; the view stays at the top.
  if (contentY == 0) return 1;
  return std::clamp(elementY / contentY + 1, 0.0, 1.0);
}

void ScrollRectGetLast::Start() {
  const engine::ui::ScrollRef view(HostItem());
  QQuickItem* content = view.Content();
  if (!view || !element || !content) return;
  // Items go down the screen as y grows; the scroll view's own measure goes up.
  view.SetVerticalPosition(PositionFor(-element->y(), -content->y()));
}

}  // namespace app

#pragma once

#include <functional>

#include "engine/ui/ItemRef.h"
#include "engine/ui/ScreenElement.h"

namespace engine::ui {

// A paged, snapping scroll view (`PagedView` of Plumvale.Engine.Ui: a horizontal ListView that snaps
// one page at a time). The current page is the one that fills the view.
class PagedViewRef : public ItemRef {
 public:
  PagedViewRef() = default;
  explicit PagedViewRef(QObject* view);

  int CurrentPage() const;
  int PageCount() const;
  void GoToPage(int page, Animation animation = Animation::Animated) const;
  void OnPageChanged(QObject* context, std::function<void(int)> handler) const;
};

}  // namespace engine::ui

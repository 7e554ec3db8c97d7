/*
 * Drives a paged list view through its currentIndex and count properties, keeping no page state of
 * its own.
 */
#include "engine/ui/PagedViewRef.h"

#include <QMetaObject>
#include <algorithm>

namespace engine::ui {
namespace {
constexpr int PositionBeginning = 0;  // ListView.Beginning
}

PagedViewRef::PagedViewRef(QObject* view) : ItemRef(view, "PagedViewRef", {"currentIndex", "count", "snapMode"}) {}

int PagedViewRef::CurrentPage() const {
  // A view without a current item has index -1, which is reported as page 0.
  return object ? std::max(0, Get("currentIndex").toInt()) : 0;
}

int PagedViewRef::PageCount() const {
  return Get("count").toInt();
}

void PagedViewRef::GoToPage(int page, Animation animation) const {
  if (!object || PageCount() == 0) return;
  // The clamp needs at least one page, which the check above ensures. With 3 pages, a request for
  // 7 goes to page 2.
  page = std::clamp(page, 0, PageCount() - 1);
  // Jumps before the index changes, so the view is already at the page when currentIndex is set.
  if (animation == Animation::Instant)
    QMetaObject::invokeMethod(object, "positionViewAtIndex", Q_ARG(int, page), Q_ARG(int, PositionBeginning));
  Set("currentIndex", page);
}

void PagedViewRef::OnPageChanged(QObject* context, std::function<void(int)> handler) const {
  PagedViewRef self(*this);
  OnSignal("currentIndexChanged", context, [self, handler] {
    if (self) handler(self.CurrentPage());
  });
}

}  // namespace engine::ui

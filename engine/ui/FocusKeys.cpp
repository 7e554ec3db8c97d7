/*
 * Filters a window's key events before its items see them. eventFilter first looks for a modal
 * layer and holds Tab and the other keys to it, then turns Enter into Space and arrows into
 * sibling moves for a focused button; what it does not take goes on to the items. It also keeps
 * `keyDriven`, set by key presses and cleared by mouse or touch presses, so that a focus change
 * scrolls the new item into view only after keyboard input.
 */
#include "engine/ui/FocusKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/ScreenElement.h"
#include "engine/ui/ScrollRef.h"

namespace engine::ui {
namespace {

bool IsButton(const QQuickItem* item) { return item && item->inherits("QQuickAbstractButton"); }

bool IsArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool IsTab(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

// Shown modal elements in paint order (later ones over earlier ones).
void CollectModal(QQuickItem* item, QList<QQuickItem*>& found) {
  // isVisible() already includes the parents, so nothing under a hidden item can be shown and its
  // subtree is skipped.
  if (!item->isVisible()) return;
  if (auto* element = qobject_cast<ScreenElement*>(item); element && element->IsModal() && element->IsShown())
    found.append(item);
  QList<QQuickItem*> children = item->childItems();
  // Siblings of equal z paint in child order, so the sort has to be stable: ModalLayer takes the
  // last one found as the topmost.
  std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
  for (QQuickItem* child : children) CollectModal(child, found);
}

// The next item of the focus chain inside `layer` from `from` (which may lie outside it).
QQuickItem* NextInside(QQuickItem* layer, QQuickItem* from, bool forward) {
  QQuickItem* start = from && layer->isAncestorOf(from) ? from : layer;
  QQuickItem* item = start;
  // The focus chain spans the whole window and may not come back to `layer`, which need not be a
  // tab stop itself; the guard ends the walk then.
  for (int guard = 0; guard < 10000; ++guard) {
    item = item->nextItemInFocusChain(forward);
    if (!item || item == start) return nullptr;
    if (layer->isAncestorOf(item) && item->activeFocusOnTab() && item->isVisible() && item->isEnabled()) return item;
  }
  return nullptr;
}

QPointF Centre(const QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

// Scrolls `flickable` along one axis so that [low, high] (content coordinates) is in view.
double Reveal(double position, double view, double low, double high) {
  // With position 100 and view 200, the range 350 to 420 gives min(350, 220) = 220, which just
  // brings its end in. A range longer than the view, 350 to 700, gives 350: its start is shown
  // rather than its end.
  if (low < position) return low;
  if (high > position + view) return std::min(low, high - view);
  return position;
}

}  // namespace

FocusKeys::FocusKeys(QQuickWindow* watched, QObject* parent) : QObject(parent), window(watched) {
  if (!watched) return;
  watched->installEventFilter(this);
  connect(watched, &QQuickWindow::activeFocusItemChanged, this, [this] {
    if (keyDriven && window) ScrollIntoView(window->activeFocusItem());
  });
}

FocusKeys::~FocusKeys() {
  if (window) window->removeEventFilter(this);
}

bool FocusKeys::MoveAmongSiblings(QQuickItem* item, int key) {
  QQuickItem* parent = item ? item->parentItem() : nullptr;
  if (!parent || !IsArrow(key)) return false;
  QList<QQuickItem*> candidates;
  for (QQuickItem* sibling : parent->childItems())
    if (sibling->isVisible() && sibling->isEnabled() && sibling->activeFocusOnTab()) candidates.append(sibling);
  const QPointF from = Centre(item);
  QQuickItem* best = nullptr;
  if (key == Qt::Key_Left || key == Qt::Key_Right) {
    // Reading order: by rows (items whose centres are within half a height of each other), then along.
    const double rowTolerance = item->height() / 2;
    std::sort(candidates.begin(), candidates.end(), [rowTolerance](QQuickItem* a, QQuickItem* b) {
      const QPointF ca = Centre(a), cb = Centre(b);
      if (std::abs(ca.y() - cb.y()) > rowTolerance) return ca.y() < cb.y();
      return ca.x() < cb.x();
    });
    const qsizetype at = candidates.indexOf(item);
    const qsizetype next = at + (key == Qt::Key_Right ? 1 : -1);
    // There is no wrapping: Right on the last candidate finds nothing. `at` is -1 when `item`
    // itself did not qualify as a candidate.
    if (at >= 0 && next >= 0 && next < candidates.size()) best = candidates[next];
  } else {
    const double direction = key == Qt::Key_Down ? 1 : -1;
    double bestScore = std::numeric_limits<double>::max();
    for (QQuickItem* candidate : candidates) {
      const QPointF to = Centre(candidate);
      const double along = (to.y() - from.y()) * direction;
      // Anything closer than half a height counts as the same row. For an item 40 high, a
      // candidate 50 below and 30 aside scores 230 and one 100 straight below scores 400, so the
      // first is taken.
      if (candidate == item || along < item->height() / 2) continue;
      // The nearest row first, then the nearest column in it.
      const double score = along * 4 + std::abs(to.x() - from.x());
      if (score < bestScore) bestScore = score, best = candidate;
    }
  }
  if (!best) return false;
  best->forceActiveFocus(Qt::TabFocusReason);
  return true;
}

void FocusKeys::ScrollIntoView(QQuickItem* item) {
  if (!item) return;
  for (QQuickItem* area = item->parentItem(); area; area = area->parentItem()) {
    if (!area->inherits("QQuickFlickable")) continue;
    const ScrollRef scroll(area);
    QQuickItem* content = scroll.Content();
    if (!content) continue;
    const QRectF box = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    // How far the content can scroll on each axis; at zero or less it all fits and that axis is
    // left alone.
    const double roomX = content->width() - area->width();
    const double roomY = content->height() - area->height();
    // The content item moves by minus the scroll position, so its x is the position's negative.
    if (roomX > 0) {
      const double x = std::clamp(Reveal(-content->x(), area->width(), box.left(), box.right()), 0.0, roomX);
      scroll.SetHorizontalPosition(x / roomX);
    }
    if (roomY > 0) {
      const double y = std::clamp(Reveal(-content->y(), area->height(), box.top(), box.bottom()), 0.0, roomY);
      // The value passed runs from 1 at the top to 0 at the bottom: y 100 with room 400 gives
      // 0.75.
      scroll.SetVerticalPosition(1 - y / roomY);
    }
  }
}

QQuickItem* FocusKeys::ModalLayer(QQuickItem* root) {
  QList<QQuickItem*> found;
  if (root) CollectModal(root, found);
  return found.isEmpty() ? nullptr : found.last();
}

bool FocusKeys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin: keyDriven = false; break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (event->type() == QEvent::KeyPress) keyDriven = true;
      QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
      if (QQuickItem* layer = window ? ModalLayer(window->contentItem()) : nullptr;
          layer && key->key() != Qt::Key_Escape && key->key() != Qt::Key_Back) {
        const bool inside = focused && layer->isAncestorOf(focused);
        if (IsTab(key->key())) {
          if (event->type() == QEvent::KeyPress) {
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (QQuickItem* next = NextInside(layer, focused, forward)) next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
          }
          // Taken on release as well, and even when no next item was found, so that Qt's own chain
          // cannot carry the focus out of the layer.
          return true;
        }
        // Keys meant for what lies under the layer go nowhere; Escape (the back key) closes it.
        if (!inside) return true;
      }
      // Keypad keys carry KeypadModifier, so that one is let through; with any other modifier the
      // key is left to the items.
      if (!IsButton(focused) || key->modifiers() & ~Qt::KeypadModifier) break;
      if (IsEnter(key->key())) {
        // Buttons of Qt Quick Controls answer Space only; Enter is the same press.
        if (!key->isAutoRepeat()) {
          // The event type is kept, so Enter's press and release become Space's press and release.
          // Sent straight to the item, the new event does not come through this window filter
          // again.
          QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
          QCoreApplication::sendEvent(focused, &space);
        }
        return true;
      }
      if (event->type() == QEvent::KeyPress && IsArrow(key->key()) && MoveAmongSiblings(focused, key->key())) return true;
      break;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace engine::ui

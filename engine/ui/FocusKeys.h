#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace engine::ui {

// Desktop keyboard use of a window's controls, on top of Qt Quick's own Tab / Shift+Tab focus
// chain: Enter presses the focused button as Space does, the arrow keys move between the
// focusable items of one row or grid (swatches, pictures, tabs), and what the keyboard moves to
// is scrolled into view inside its scrolling areas. While a modal screen element is shown, the
// keyboard stays inside it.
class FocusKeys : public QObject {
  Q_OBJECT

 public:
  FocusKeys(QQuickWindow* window, QObject* parent = nullptr);
  ~FocusKeys() override;

  // Gives the focus to the nearest sibling of `item` (visible, enabled, reached by Tab) in the
  // direction of the arrow `key`: Left and Right go back and forth in reading order, Up and Down
  // to the row above or below. False when there is none that way.
  static bool MoveAmongSiblings(QQuickItem* item, int key);
  // Scrolls every scrolling area around `item` just far enough to show it whole.
  static void ScrollIntoView(QQuickItem* item);
  // The topmost shown modal screen element under `root`, or null.
  static QQuickItem* ModalLayer(QQuickItem* root);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QQuickWindow> window;
  // The latest input was a key, so a change of focus came from the keyboard.
  bool keyDriven = false;
};

}  // namespace engine::ui

/*
 * Keeps a library tab and the row it opens in step. A press closes the whole group, opens this row
 * through ToggleElement, then asks the row for its first page or its remaining thumbnails. The row
 * sets `element` and `container` on the tab beforehand; both are guarded pointers, so a destroyed
 * row reads as null and is skipped.
 */
#include "app/catalogue/CategoryToggler.h"

#include "app/catalogue/ImageCategoryContainer.h"
#include "app/catalogue/MenuController.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/ScreenElement.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/ToggleRef.h"

namespace app {

CategoryToggler::CategoryToggler(QObject* parent) : engine::Component(parent) {}

void CategoryToggler::ToggleElement(bool show) {
  if (!element) return;
  if (show) {
    element->Show(engine::ui::Animation::Animated);
    SetChecked(true);
    // Only pictures already received get buttons here; a row with no page yet ends its maker after
    // one frame.
    if (container) container->StartSpawnImage();
  } else {
    SetChecked(false);
    element->Hide(engine::ui::Animation::Animated);
  }
}

void CategoryToggler::SetSize() {
  QQuickItem* tab = Tab();
  if (!tab || !txtTittle) return;
  // The implicit width is that of the unwrapped text, whatever width the item has now: a title 80
  // wide gives a tab of 100.
  tab->setWidth(txtTittle->implicitWidth() + 20);
}

void CategoryToggler::Pressed() {
  // The tabs behave as one group: opening this row closes the others.
  if (MenuController* menu = MenuController::Instance()) menu->UncheckAllToggles();
  // Comes after the group is closed, so this row is the one left open.
  ToggleElement(true);
  // Runs even when ToggleElement returned early for want of an element.
  if (container) container->FirstRetrieval();
}

void CategoryToggler::SetTitle(const QString& title) {
  engine::ui::TextRef(txtTittle).SetPlainText(title);
}

QString CategoryToggler::Title() const {
  return engine::ui::TextRef(txtTittle).Text();
}

// Updates the flag, the mark and the toggle before the signal, so handlers read the new state. The
// signal is sent even when the value is unchanged.
void CategoryToggler::SetChecked(bool checked) {
  on = checked;
  if (check) check->setVisible(checked);
  engine::ui::ToggleRef(Tab()).SetOn(checked);
  emit checkedChanged();
}

bool CategoryToggler::IsChecked() const {
  return on;
}

void CategoryToggler::MoveToFront() {
  QQuickItem* tab = Tab();
  if (!tab || !tab->parentItem()) return;
  const QList<QQuickItem*> siblings = tab->parentItem()->childItems();
  // An item cannot be stacked before itself, so a tab already first is left alone.
  if (!siblings.isEmpty() && siblings.first() != tab) tab->stackBefore(siblings.first());
}

bool CategoryToggler::Click() {
  return engine::ui::ButtonRef(Tab()).Click();
}

}  // namespace app

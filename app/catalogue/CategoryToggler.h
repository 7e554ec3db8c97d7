#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "engine/core/Component.h"
#include "engine/ui/ScreenElement.h"

namespace app {

class ImageCategoryContainer;

// The tab of a library row: its title, its selected mark, and the row it opens. Pressing it
// closes the other rows, opens this one and lets the row fetch what it still lacks.
class CategoryToggler : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/catalogue/ImageCategoryContainer.h")
  // The tab's selected mark.
  Q_PROPERTY(QQuickItem* check MEMBER check)
  // The title text.
  Q_PROPERTY(QQuickItem* txtTittle MEMBER txtTittle)
  Q_PROPERTY(engine::ui::ScreenElement* element MEMBER element)
  Q_PROPERTY(app::ImageCategoryContainer* container MEMBER container)
  Q_PROPERTY(bool checked READ IsChecked NOTIFY checkedChanged)

 public:
  explicit CategoryToggler(QObject* parent = nullptr);

  // Shows the row animated, marks the tab and starts making the row's buttons; or unmarks the
  // tab and hides the row animated. Nothing without a row element.
  Q_INVOKABLE void ToggleElement(bool show);
  // The tab's width becomes the title's width plus 20.
  Q_INVOKABLE void SetSize();
  // The tab was pressed (bound in the tab's QML).
  Q_INVOKABLE void Pressed();

  void SetTitle(const QString& title);
  QString Title() const;
  void SetChecked(bool checked);
  bool IsChecked() const;
  // First among its siblings in the tab strip.
  void MoveToFront();
  // Presses the tab as a tap would; false when it cannot be pressed.
  bool Click();
  QQuickItem* Tab() const { return HostItem(); }

  QPointer<engine::ui::ScreenElement> element;
  QPointer<ImageCategoryContainer> container;

 signals:
  void checkedChanged();

 private:
  QPointer<QQuickItem> check;
  QPointer<QQuickItem> txtTittle;
  bool on = false;
};

}  // namespace app

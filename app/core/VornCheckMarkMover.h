#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

// The sliding marker under a row of equal-width labels: moves the item it sits on to the label
// of the given index.
class VornCheckMarkMover : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* labelRect READ GetLabelRect WRITE SetLabelRect)

 public:
  using Component::Component;

  static constexpr double MoveSeconds = 0.3;

  QQuickItem* GetLabelRect() const { return labelRect; }
  void SetLabelRect(QQuickItem* item) { labelRect = item; }

  Q_INVOKABLE void MoveCheckMark(int index);

 private:
  QPointer<QQuickItem> labelRect;
};

}  // namespace app

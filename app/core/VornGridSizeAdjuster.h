#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

// Fits a grid's cells to the width it is given: as many equal columns as the grid has, between
// its spacing and padding, the cells square or keeping the height-to-width ratio they were
// designed with. The grid is any item engine::ui::GridRef stands for.
class VornGridSizeAdjuster : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* grid READ GetGrid WRITE SetGrid)
  Q_PROPERTY(QQuickItem* rectTransform READ GetRectTransform WRITE SetRectTransform)
  Q_PROPERTY(bool maintainAspectRatio MEMBER maintainAspectRatio)

 public:
  using Component::Component;

  QQuickItem* GetGrid() const { return grid; }
  void SetGrid(QQuickItem* item) { grid = item; }
  QQuickItem* GetRectTransform() const { return rectTransform; }
  void SetRectTransform(QQuickItem* item) { rectTransform = item; }

  // Applies the sizes now (Start does it once).
  Q_INVOKABLE void Adjust();

 protected:
  void Awake() override;
  void Start() override { Adjust(); }

 private:
  QPointer<QQuickItem> grid;
  QPointer<QQuickItem> rectTransform;
  bool maintainAspectRatio = false;
  double aspect = 1;
};

}  // namespace app

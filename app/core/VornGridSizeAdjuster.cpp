#include "app/core/VornGridSizeAdjuster.h"

#include <QVariant>

namespace app {

namespace {

double Number(const QObject* object, const char* name, double fallback = 0) {
  const QVariant value = object->property(name);
  bool ok = false;
  const double number = value.toDouble(&ok);
  return value.isValid() && ok ? number : fallback;
}

}  // namespace

void VornGridSizeAdjuster::Awake() {
  if (!grid) return;
  const double width = Number(grid, "cellWidth");
  if (width > 0) aspect = Number(grid, "cellHeight") / width;
}

void VornGridSizeAdjuster::Adjust() {
  QQuickItem* own = rectTransform ? rectTransform.data() : HostItem();
  if (!grid || !own) return;
  const int columns = int(Number(grid, "columns", 1));
  if (columns < 1) return;
  const double spacing = grid->property("columnSpacing").isValid() ? Number(grid, "columnSpacing")
                                                                   : Number(grid, "spacing");
  const double width = (own->width() - spacing * (columns + 1) - Number(grid, "leftPadding") -
                        Number(grid, "rightPadding")) /
                       columns;
  grid->setProperty("cellWidth", width);
  grid->setProperty("cellHeight", maintainAspectRatio ? width * aspect : width);
}

}  // namespace app

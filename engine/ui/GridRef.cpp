/*
 * Reads and writes a grid's measures as properties by name; Number supplies a fallback for one
 * that is missing or not numeric.
 */
#include "engine/ui/GridRef.h"

namespace engine::ui {

GridRef::GridRef(QObject* item) : ItemRef(item, "GridRef", {"cellWidth", "cellHeight"}) {}

double GridRef::Number(const char* property, double fallback) const {
  const QVariant value = Get(property);
  bool ok = false;
  const double number = value.toDouble(&ok);
  return value.isValid() && ok ? number : fallback;
}

int GridRef::Columns() const {
  return int(Number("columns", 1));
}

double GridRef::ColumnSpacing() const {
  // The choice goes by whether `columnSpacing` exists, not by its value, so a grid that sets it to
  // 0 keeps 0.
  return Get("columnSpacing").isValid() ? Number("columnSpacing") : Number("spacing");
}

double GridRef::HorizontalPadding() const {
  return Number("leftPadding") + Number("rightPadding");
}

QSizeF GridRef::CellSize() const {
  return {Number("cellWidth"), Number("cellHeight")};
}

void GridRef::SetCellSize(const QSizeF& size) const {
  Set("cellWidth", size.width());
  Set("cellHeight", size.height());
}

}  // namespace engine::ui

#pragma once

#include <QSizeF>

#include "engine/ui/ItemRef.h"

namespace engine::ui {

// A grid of equal cells: any item with `cellWidth`, `cellHeight` and `columns` (a sized
// GridView), and optionally `columnSpacing` (else `spacing`), `leftPadding` and `rightPadding`.
class GridRef : public ItemRef {
 public:
  GridRef() = default;
  explicit GridRef(QObject* item);

  // 1 for a grid that does not say.
  int Columns() const;
  double ColumnSpacing() const;
  // Left and right padding together.
  double HorizontalPadding() const;
  QSizeF CellSize() const;
  void SetCellSize(const QSizeF& size) const;

 private:
  double Number(const char* property, double fallback = 0) const;
};

}  // namespace engine::ui

#include "app/core/VornGridSizeAdjuster.h"

#include "engine/ui/GridRef.h"

namespace app {

// The designed ratio has to be read here, before Start calls Adjust and overwrites the cell size.
void VornGridSizeAdjuster::Awake() {
  const QSizeF cell = engine::ui::GridRef(grid).CellSize();
  if (cell.width() > 0) aspect = cell.height() / cell.width();
}

void VornGridSizeAdjuster::Adjust() {
  QQuickItem* own = rectTransform ? rectTransform.data() : HostItem();
  const engine::ui::GridRef cells(grid);
  if (!cells || !own) return;
  const int columns = cells.Columns();
  if (columns < 1) return;
  // Spacing is also counted at both outer edges: width 320, three columns, spacing 10 and padding
  // 10 give (320 - 40 - 10) / 3 = 90.
  const double width = (own->width() - cells.ColumnSpacing() * (columns + 1) - cells.HorizontalPadding()) / columns;
  cells.SetCellSize({width, maintainAspectRatio ? width * aspect : width});
}

}  // namespace app

/*
 * Binds four C++ classes to names in one QML module, which has to happen before the engine loads a
 * scene that creates any of them by name.
 */
#include "app/coloring/ColoringQmlTypes.h"

#include "app/coloring/CanvasItem.h"
#include "app/coloring/DrawingCanvas.h"
#include "app/coloring/LineConfig.h"
#include "app/coloring/TapToColorManager.h"

#include <QtQml>

namespace app {

void RegisterColoringQmlTypes() {
  qmlRegisterType<DrawingCanvas>("Plumvale.Coloring", 1, 0, "DrawingCanvas");
  qmlRegisterType<CanvasItem>("Plumvale.Coloring", 1, 0, "CanvasItem");
  qmlRegisterType<LineConfig>("Plumvale.Coloring", 1, 0, "LineConfig");
  qmlRegisterType<TapToColorManager>("Plumvale.Coloring", 1, 0, "TapToColorManager");
}

}  // namespace app

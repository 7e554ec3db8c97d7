/*
 * Fills one QML module from two sources: components written in QML and loaded from compiled-in
 * resources, and C++ classes registered directly. It has to run before a scene that uses these
 * names is loaded.
 */
#include "app/coloring/ColoringScreenQmlTypes.h"

#include <QtQml>

#include "app/coloring/BrushToolsController.h"
#include "app/coloring/BrushToolsItem.h"
#include "app/coloring/ChangeBrushOnClickController.h"
#include "app/coloring/ColorController.h"
#include "app/coloring/ColorObject.h"
#include "app/coloring/ColorToggle.h"
#include "app/coloring/ColorTypeItem.h"
#include "app/coloring/ColorVariation.h"
#include "app/coloring/PaletteSet.h"
#include "app/coloring/SwatchImage.h"
#include "app/coloring/VornColorSliderWithCurrentColour.h"
#include "app/coloring/VornGamePlayUIManager.h"

// The resource initialiser is declared by the macro in the scope it is used in, which must be
// the global one.
static void InitColoringScreenResources() { Q_INIT_RESOURCE(plumvale_coloring_screen); }

namespace app {

void RegisterColoringScreenQmlTypes() {
  // The qrc URLs below resolve only once this resource bundle is registered. Q_INIT_RESOURCE does
  // that explicitly, which matters when the bundle is linked in from a static library, where it
  // may otherwise be left out.
  InitColoringScreenResources();
  constexpr const char* uri = "Plumvale.Coloring";
  // Each entry serves as both file name and QML type name: "ColorWheel" becomes
  // qrc:/Plumvale/Coloring/ColorWheel.qml and is used in scenes as ColorWheel. Renaming a file
  // therefore renames the type.
  for (const char* file : {"BrushToolButton", "ColorWheel", "DrawingScreen", "PaletteCard"})
    qmlRegisterType(QUrl(QStringLiteral("qrc:/Plumvale/Coloring/%1.qml").arg(QLatin1String(file))), uri, 1, 0, file);
  qmlRegisterType<BrushToolsController>(uri, 1, 0, "BrushToolsController");
  qmlRegisterType<BrushToolsItem>(uri, 1, 0, "BrushToolsItem");
  qmlRegisterType<BrushToolsItemCustom>(uri, 1, 0, "BrushToolsItemCustom");
  qmlRegisterType<ChangeBrushOnClickController>(uri, 1, 0, "ChangeBrushOnClickController");
  qmlRegisterType<ChangeBrushOnClickControllerWithCheck>(uri, 1, 0, "ChangeBrushOnClickControllerWithCheck");
  qmlRegisterType<ChangeBrushOnClickControllerSwipeToFillButton>(uri, 1, 0,
                                                                 "ChangeBrushOnClickControllerSwipeToFillButton");
  qmlRegisterType<ColorController>(uri, 1, 0, "ColorController");
  qmlRegisterType<ColorTypeItem>(uri, 1, 0, "ColorTypeItem");
  qmlRegisterType<ColorToggle>(uri, 1, 0, "ColorToggle");
  qmlRegisterType<SwatchImage>(uri, 1, 0, "SwatchImage");
  qmlRegisterType<PaletteSet>(uri, 1, 0, "PaletteSet");
  qmlRegisterType<VornColorSliderWithCurrentColour>(uri, 1, 0, "VornColorSliderWithCurrentColour");
  qmlRegisterType<VornGamePlayUIManager>(uri, 1, 0, "VornGamePlayUIManager");
  // Scenes may refer to these two types but not instantiate them; an attempt fails with the given
  // text as the error message.
  qmlRegisterUncreatableType<ColorVariation>(uri, 1, 0, "ColorVariation", QStringLiteral("palette data"));
  qmlRegisterUncreatableType<ColorObject>(uri, 1, 0, "ColorObject", QStringLiteral("palette data"));
}

}  // namespace app

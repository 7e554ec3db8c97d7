/*
 * Builds the colouring screen's palette strip and tool bar from a QML string and wraps them in
 * ToolBarScene, through which tests tap buttons by name and read back the brush, highlights,
 * palette items and swatches. Creating a scene also runs one frame, so the palette items exist by
 * the time a test asks for them. Settings go to one temporary folder for the whole program, so
 * what one scene stores is there for the next unless a test deletes it.
 */
#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <memory>

#include "app/coloring/BrushToolsController.h"
#include "app/coloring/BrushToolsItem.h"
#include "app/coloring/ChangeBrushOnClickController.h"
#include "app/coloring/ColorController.h"
#include "app/coloring/ColorObject.h"
#include "app/coloring/ColorToggle.h"
#include "app/coloring/ColorTypeItem.h"
#include "app/coloring/ColorVariation.h"
#include "app/coloring/ColoringDialog.h"
#include "app/coloring/LineConfig.h"
#include "app/coloring/PaletteSet.h"
#include "engine/core/FrameLoop.h"
#include "engine/io/DataFolder.h"
#include "engine/io/SettingsStore.h"

namespace app::testing {

// The palette strip and the tool bar of the colouring screen, as the "Drawing" scene wires them,
// over the generated palette resources: solid, gradient, pattern and glitter variations.
inline const char* ToolBarQml = R"(
import QtQuick
import QtQuick.Controls
import Plumvale.Coloring

Item {
  id: root
  width: 540; height: 300
  property alias controller: controller
  property alias line: line

  LineConfig { id: line; objectName: "TestLineConfig"; currentBrush: "Coloring Fill" }
  PaletteSet { id: palettes }
  BrushToolsController { id: tools }

  Component { id: toggleTemplate; ColorToggle { width: 40; height: 40 } }
  Component {
    id: itemTemplate
    Item {
      width: 90; height: 40; visible: false
      ColorTypeItem { colors: [a, b, c] ; txtColorName: label }
      SwatchImage { id: a; width: 20; height: 20 }
      SwatchImage { id: b; width: 20; height: 20 }
      SwatchImage { id: c; width: 20; height: 20 }
      Text { id: label }
    }
  }

  Row {
    Button {
      id: fillButton; objectName: "fill"; checkable: true
      Item { objectName: "Selection"; visible: false }
      BrushToolsItem {}
      ChangeBrushOnClickControllerWithCheck {
        id: fillCtl; objectName: "fillController"; lineConfig: line; brush: "Coloring Fill"; toggle: fillButton
        solidBrush: "Coloring Fill"; gradientBrush: "Gradient Fill"; patternBrush: "Texture Fill"
      }
    }
    Button {
      id: swipeButton; objectName: "swipe"; checkable: true
      Item { objectName: "Selection"; visible: false }
      BrushToolsItemCustom { id: swipeItem; objectName: "swipeItem" }
      ChangeBrushOnClickControllerSwipeToFillButton {
        id: swipeCtl; objectName: "swipeController"; lineConfig: line; brush: "Swipe Fill Solid Color"
        toggle: swipeButton; bucketFillButton: fillButton
      }
      onClicked: controller.SwipeFillPressed()
    }
    Button {
      id: eraserButton; objectName: "eraser"; checkable: true
      Item { objectName: "Selection"; visible: false }
      BrushToolsItem {}
      ChangeBrushOnClickController { lineConfig: line; brush: "Eraser Tool"; toggle: eraserButton }
    }
    Button {
      id: magnifierButton; objectName: "magnifier"; checkable: true
      Item { objectName: "Selection"; visible: false }
      BrushToolsItem {}
      ChangeBrushOnClickController { lineConfig: line; brush: "Magnifier"; toggle: magnifierButton }
    }
  }
  Row { id: toggleRow; y: 60 }
  Row { id: itemRow; y: 110 }
  Item { id: recentStrip; y: 160; width: 540; height: 40; Row { id: recentRow } }

  ColorController {
    id: controller
    colorToggleTemplate: toggleTemplate; colorToggleParent: toggleRow
    solidItemTemplate: itemTemplate; gradientItemTemplate: itemTemplate
    patternItemTemplate: itemTemplate; glitterItemTemplate: itemTemplate
    paletteItemParent: itemRow
    lineConfig: line; palettes: palettes
    gradientBrush: "Gradient Fill"; patternBrush: "Texture Fill"; normalBucketBrush: "Coloring Fill"
    gradientFillSwipeBrush: "Swipe Fill Gradient"; solidFillSwipeBrush: "Swipe Fill Solid Color"
    recentPalleteScroll: recentStrip; recentPalleteContent: recentRow
    fillButton: fillCtl; swipeToFillButton: swipeCtl; swipeToFill: swipeItem
  }
}
)";

// A data folder of its own for the settings store, made once for the whole test program.
inline QString TestDataFolder() {
  // Both statics are initialised on the first call, the folder before the override that needs its
  // path. Later calls only return the path, and the folder is removed when the program ends.
  static QTemporaryDir dir;
  static const bool set = [] {
    engine::DataFolder::SetOverride(dir.path());
    return true;
  }();
  (void)set;
  return dir.path();
}

// Owns the QML tree but not the frame loop. The accessors dereference root, so a test must check
// it first, and button names must match an objectName in the QML.
class ToolBarScene {
 public:
  explicit ToolBarScene(engine::FrameLoop& loop) : loop(loop) {
    TestDataFolder();
    component = std::make_unique<QQmlComponent>(&engine);
    // The text comes from the string. The URL serves as its base address and as the name shown in
    // error messages.
    component->setData(ToolBarQml, QUrl(QStringLiteral("qrc:/test/ToolBar.qml")));
    root.reset(qobject_cast<QQuickItem*>(component->create()));
    // ASSERT macros cannot be used in a constructor, so a QML error is recorded here with its text
    // and the null root is left for the caller to check.
    if (!root) ADD_FAILURE() << component->errorString().toStdString();
    // Awake on creation, Start and the palette list on the first frame.
    loop.Step();
  }
  // The tree is destroyed before the last frame runs. The dialog state is static and outlives the
  // scene, so it is reset to keep an unanswered question from reaching the next test.
  ~ToolBarScene() {
    root.reset();
    loop.Step();
    ColoringDialog::Reset();
  }

  ColorController* Controller() const { return root->property("controller").value<ColorController*>(); }
  LineConfig* Line() const { return root->property("line").value<LineConfig*>(); }
  QString Brush() const { return Line()->CurrentBrush(); }
  template <class T>
  T* Find(const char* name) const {
    // Searches the whole tree below root and gives null for an unknown name or a type that does
    // not match.
    return root->findChild<T*>(QString::fromLatin1(name));
  }
  QQuickItem* Button(const char* name) const { return Find<QQuickItem>(name); }
  // Emits the signal without a mouse event, so the button does not flip its own checked state, and
  // Checked shows what the controllers have set.
  void Tap(const char* button) const { QMetaObject::invokeMethod(Button(button), "clicked"); }
  bool Highlighted(const char* button) const {
    // Every tool button has a child called "Selection", so the search starts at the button and not
    // at root.
    return Button(button)->findChild<QQuickItem*>(QStringLiteral("Selection"))->isVisible();
  }
  bool Checked(const char* button) const { return Button(button)->property("checked").toBool(); }

  ColorVariation* Variation(ColorVariation::TYPE type) const {
    for (ColorTypeItem* item : Controller()->PaletteItems())
      if (item->GetColorVar()->type == type) return item->GetColorVar();
    return nullptr;
  }
  // Gives the nth item of a type, counted from 0 in palette order, or null past the end. The count
  // drops only on items of that type: with nth = 1 the first match compares 1 and leaves 0, and
  // the second compares 0 and is returned.
  ColorTypeItem* Item(ColorVariation::TYPE type, int nth = 0) const {
    for (ColorTypeItem* item : Controller()->PaletteItems())
      if (item->GetColorVar()->type == type && nth-- == 0) return item;
    return nullptr;
  }
  QList<ColorToggle*> Toggles() const { return Controller()->VisibleToggles(); }
  ColorToggle* OnToggle() const {
    for (ColorToggle* toggle : Toggles())
      if (toggle->IsOn()) return toggle;
    return nullptr;
  }

  engine::FrameLoop& loop;
  // Members are destroyed in reverse order, so the engine outlives the component and the tree made
  // with it. Inside the class, plain "engine" means this member, while "engine::" still finds the
  // namespace.
  QQmlEngine engine;
  std::unique_ptr<QQmlComponent> component;
  std::unique_ptr<QQuickItem> root;
};

}  // namespace app::testing

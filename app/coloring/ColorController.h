/*
 * Declares the component that sits between the palette list and the line settings. A tap on a
 * ColorTypeItem reaches SetColor with that item's palette and kind of colour, while each
 * ColorToggle hands its own paint to the line settings when it is switched on. The palette in use
 * and the one before it are each kept as a pair of ColorObject and ColorVariation. Scene objects,
 * templates, palettes and toggles are held through QPointer, so a pointer turns null when its
 * object is destroyed and must be checked before use.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <functional>
#include <vector>

#include "app/coloring/ColorCombination.h"
#include "engine/core/Component.h"
#include "engine/gfx/Sprite.h"

namespace app {

// Forward declarations are enough because the members are pointers; the Q_MOC_INCLUDE lines give
// the meta-object code the full types it needs.
class BrushToolsItem;
class ChangeBrushOnClickControllerSwipeToFillButton;
class ChangeBrushOnClickControllerWithCheck;
class ColorObject;
class ColorToggle;
class ColorTypeItem;
class ColorVariation;
class LineConfig;
class PaletteSet;

// The colouring screen's palettes: builds the list of palette items and the swatch toggles of
// the chosen palette (the first swatch switched on), keeps the current and the previous palette,
// keeps the fill brush matched to the palette's kind, shows the previous palette in the recent
// strip and keeps the custom colours added while the screen is open.
class ColorController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/coloring/ColorObject.h")
  Q_MOC_INCLUDE("app/coloring/ColorVariation.h")
  Q_MOC_INCLUDE("app/coloring/BrushToolsItem.h")
  Q_MOC_INCLUDE("app/coloring/ChangeBrushOnClickController.h")
  Q_MOC_INCLUDE("app/coloring/LineConfig.h")
  Q_MOC_INCLUDE("app/coloring/PaletteSet.h")
  Q_PROPERTY(QQmlComponent* colorToggleTemplate MEMBER colorToggleTemplate NOTIFY changed)
  Q_PROPERTY(QQuickItem* colorToggleParent MEMBER colorToggleParent NOTIFY changed)
  Q_PROPERTY(QQmlComponent* solidItemTemplate MEMBER solidItemTemplate NOTIFY changed)
  Q_PROPERTY(QQmlComponent* gradientItemTemplate MEMBER gradientItemTemplate NOTIFY changed)
  Q_PROPERTY(QQmlComponent* glitterItemTemplate MEMBER glitterItemTemplate NOTIFY changed)
  Q_PROPERTY(QQmlComponent* patternItemTemplate MEMBER patternItemTemplate NOTIFY changed)
  Q_PROPERTY(QQuickItem* paletteItemParent MEMBER paletteItemParent NOTIFY changed)
  Q_PROPERTY(app::LineConfig* lineConfig MEMBER lineConfig NOTIFY changed)
  Q_PROPERTY(app::PaletteSet* palettes MEMBER palettes NOTIFY changed)
  Q_PROPERTY(QString gradientBrush MEMBER gradientBrush NOTIFY changed)
  Q_PROPERTY(QString patternBrush MEMBER patternBrush NOTIFY changed)
  Q_PROPERTY(QString normalBucketBrush MEMBER normalBucketBrush NOTIFY changed)
  Q_PROPERTY(QString gradientFillSwipeBrush MEMBER gradientFillSwipeBrush NOTIFY changed)
  Q_PROPERTY(QString solidFillSwipeBrush MEMBER solidFillSwipeBrush NOTIFY changed)
  Q_PROPERTY(QQuickItem* recentPalleteScroll MEMBER recentPalleteScroll NOTIFY changed)
  // The item the recent strip's toggles are made in; the strip itself when not set.
  Q_PROPERTY(QQuickItem* recentPalleteContent MEMBER recentPalleteContent NOTIFY changed)
  Q_PROPERTY(app::ChangeBrushOnClickControllerWithCheck* fillButton MEMBER fillButton NOTIFY changed)
  Q_PROPERTY(app::ChangeBrushOnClickControllerSwipeToFillButton* swipeToFillButton MEMBER swipeToFillButton NOTIFY changed)
  Q_PROPERTY(app::BrushToolsItem* swipeToFill MEMBER swipeToFill NOTIFY changed)
  Q_PROPERTY(bool recentActive READ RecentActive NOTIFY recentChanged)
  Q_PROPERTY(QString currentPaletteName READ CurrentPaletteName NOTIFY paletteChanged)
  Q_PROPERTY(int currentPaletteType READ CurrentPaletteType NOTIFY paletteChanged)
  // The palette the recent strip shows.
  Q_PROPERTY(QString recentPaletteName READ RecentPaletteName NOTIFY recentChanged)

 public:
  // Being inline lets the header define these strings without a duplicate definition in each
  // source file that includes it.
  static inline const QString SwitchToTapFillText =
      QStringLiteral("Gradient and Patterns are only available in tap to fill mode.\n Switch to it ?");
  // The settings key of the custom colours, oldest first.
  static inline const QString CustomColorsKey = QStringLiteral("CustomColors");
  static inline const QString SwipeEndedText = QStringLiteral("Swipe is off: tap a region to fill it");

  explicit ColorController(QObject* parent = nullptr);
  ~ColorController() override;

  static ColorController* instance();
  // Whether the app asked for verbose logging (the ads manager's switch).
  static bool ShowLogs();

  // ColorTypeItem::DoAction passes its stored pair straight from QPointers, so either argument is
  // null if the item was set up without it or the object has since been destroyed.
  Q_INVOKABLE void SetColor(app::ColorObject* colorObj, app::ColorVariation* cVar);
  Q_INVOKABLE void SetRecentColor(app::ColorObject* colorObj, app::ColorVariation* cVar);
  // Unlike SetColor and SetRecentColor, these two are not invokable, so QML cannot call them.
  void ActuallySetColor(ColorObject* colorObj, ColorVariation* cVar, bool selectDefault);
  void ActuallySetRecentColor(ColorObject* colorObj, ColorVariation* cVar);
  Q_INVOKABLE void SwipeFillPressed();
  Q_INVOKABLE void MakeAddCustomColor();
  Q_INVOKABLE void RecentPalletePressed();
  // Closes the recent strip (its close button).
  Q_INVOKABLE void HideRecentPalette();

  // A palette and its kind belong together: the ColorObject holds the swatches but not their type,
  // which only the ColorVariation carries, so replace both halves of a pair at once. Writing these
  // fields emits no signal by itself.
  QPointer<ColorObject> previousColorObj;
  QPointer<ColorVariation> previousColourVar;
  QPointer<ColorObject> currentColourObj;
  QPointer<ColorVariation> currentColourVar;

  // Gives the live list, not a copy. A destroyed toggle leaves a null entry behind rather than
  // shortening the list, so test each entry.
  const QList<QPointer<ColorToggle>>& ListColor() const { return listColor; }
  // Refers to the controller's own vector; adding a colour may move its elements, so do not keep
  // references or iterators into it across such a change.
  const std::vector<ColorCombination>& ToAddToList() const { return toAddToList; }
  // The returned list is the caller's own, but its raw pointers do not turn null when an item is
  // destroyed, so do not store them.
  QList<ColorTypeItem*> PaletteItems() const;
  QList<ColorToggle*> RecentToggles() const;
  // The toggles shown for the current palette, in the order they appear.
  QList<ColorToggle*> VisibleToggles() const;
  bool RecentActive() const { return recentActive; }
  QString CurrentPaletteName() const;
  QString RecentPaletteName() const { return recentPaletteName; }
  int CurrentPaletteType() const;

  // Only stores the sprite. Toggles already set up keep the image they copied in
  // ColorToggle::Setup.
  void SetCustomColorSprite(const engine::Sprite& sprite) { customColorSprite = sprite; }

 signals:
  // Shared by the MEMBER properties, so setting one from QML re-evaluates bindings on the others
  // too. Assigning the fields from C++ does not emit it.
  void changed();
  // Covers both recentActive and recentPaletteName, whose getters just read fields; emit it after
  // changing either, or QML keeps the old value.
  void recentChanged();
  void paletteChanged();

 protected:
  void Start() override;

 private:
  // Lets Choose and Apply serve both the current palette and the recent strip through one
  // parameter.
  enum class Target { Current, Recent };

  void Choose(ColorObject* colorObj, ColorVariation* cVar, Target target);
  void Apply(ColorObject* colorObj, ColorVariation* cVar, Target target);
  void ClickFillTool();
  void BuildPaletteList();
  // Must agree with RestoreCustomColors on the order given at CustomColorsKey, oldest first, or
  // the colours change places after a restart.
  void StoreCustomColors() const;
  void RestoreCustomColors();
  ColorToggle* CloneToggle(QQuickItem* parent);
  QString CurrentBrush() const;

  // Null until the scene assigns them; the controller does not own these objects.
  QPointer<QQmlComponent> colorToggleTemplate;
  QPointer<QQuickItem> colorToggleParent;
  QPointer<QQmlComponent> solidItemTemplate;
  QPointer<QQmlComponent> gradientItemTemplate;
  QPointer<QQmlComponent> glitterItemTemplate;
  QPointer<QQmlComponent> patternItemTemplate;
  QPointer<QQuickItem> paletteItemParent;
  QPointer<LineConfig> lineConfig;
  QPointer<PaletteSet> palettes;
  QString gradientBrush;
  QString patternBrush;
  QString normalBucketBrush;
  QString gradientFillSwipeBrush;
  QString solidFillSwipeBrush;
  QPointer<QQuickItem> recentPalleteScroll;
  QString recentPaletteName;
  QPointer<QQuickItem> recentPalleteContent;
  QPointer<ChangeBrushOnClickControllerWithCheck> fillButton;
  QPointer<ChangeBrushOnClickControllerSwipeToFillButton> swipeToFillButton;
  QPointer<BrushToolsItem> swipeToFill;
  engine::Sprite customColorSprite;

  // Destroyed toggles and items stay in these lists as null entries, so the positions of the
  // others do not shift.
  QList<QPointer<ColorToggle>> listColor;
  QList<QPointer<ColorTypeItem>> paletteItems;
  std::vector<ColorCombination> toAddToList;
  bool recentActive = false;
};

}  // namespace app

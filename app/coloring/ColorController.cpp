/*
 * Puts a chosen palette's swatches on screen and keeps the brush in step with the palette's kind.
 * Start restores the custom colours, loads and lists the palettes, then picks the first one it
 * finds. Choices go through Choose, which weighs the brush in use against the palette's kind, asks
 * first if a gradient or pattern needs another brush, and ends in Apply for the main or the recent
 * row. Applying to the main row also remembers the palette before it, which is the one the recent
 * row offers.
 */
#include "app/coloring/ColorController.h"

#include "app/ads/VornAdsManager.h"
#include "app/coloring/BrushToolsItem.h"
#include "app/coloring/ChangeBrushOnClickController.h"
#include "app/coloring/ColorObject.h"
#include "app/coloring/ColorToggle.h"
#include "app/coloring/ColorTypeItem.h"
#include "app/coloring/ColorVariation.h"
#include "app/coloring/ColoringDialog.h"
#include "app/coloring/LineConfig.h"
#include "app/coloring/PaletteSet.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Instantiate.h"

namespace app {

namespace {

ColorController* self = nullptr;

// A copy of a palette template under `parent`; none, logged, when it cannot be made.
template <class T>
T* Clone(QQmlComponent* component, QQuickItem* parent) {
  if (!component || !parent) return nullptr;
  auto made = engine::ui::Instantiate<T>(*component, *parent);
  if (!made) engine::Log::Error(QStringLiteral("a palette template did not make its item: %1").arg(made.error));
  return made.object;
}

}  // namespace

ColorController::ColorController(QObject* parent)
    : Component(parent), customColorSprite(PaletteSet::RoundSprite()) {
  self = this;
}

ColorController::~ColorController() {
  // Cleared only if it still points here, so destroying an older controller does not unregister a
  // newer one.
  if (self == this) self = nullptr;
}

ColorController* ColorController::instance() { return self; }

bool ColorController::ShowLogs() {
  VornAdsManager* ads = VornAdsManager::Instance();
  return ads && ads->showLogs;
}

QString ColorController::CurrentBrush() const { return lineConfig ? lineConfig->CurrentBrush() : QString(); }

void ColorController::Start() {
  // Must run before SetColor below, because the row for a solid palette takes in toAddToList as it
  // stands at that moment.
  RestoreCustomColors();
  if (palettes && palettes->Count() == 0) {
    QString error;
    if (!palettes->Load(&error)) engine::Log::Error(error);
  }
  BuildPaletteList();
  if (!palettes) return;
  for (const auto& variation : palettes->Variations()) {
    if (!variation || variation->colors.isEmpty()) continue;
    SetColor(variation->colors.first(), variation);
    return;
  }
}

void ColorController::BuildPaletteList() {
  if (!palettes) {
    engine::Log::Error(QStringLiteral("the colouring screen has no palettes"));
    return;
  }
  const auto& variations = palettes->Variations();
  for (int v = 0; v < variations.size(); ++v) {
    ColorVariation* variation = variations[v];
    if (!variation) continue;
    QQmlComponent* itemTemplate = nullptr;
    switch (variation->type) {
      case ColorVariation::TEXTURE:
        // Position decides here: with four variations, a TEXTURE one at index 3 gets the glitter
        // template, while one at index 1 gets the pattern template. Reordering the variations
        // therefore changes which template is used.
        itemTemplate = v == variations.size() - 1 ? glitterItemTemplate : patternItemTemplate;
        break;
      case ColorVariation::GRADIENT: itemTemplate = gradientItemTemplate; break;
      case ColorVariation::SOLID: itemTemplate = solidItemTemplate; break;
      // This continues the outer loop, so a variation of no kind gets no items.
      case ColorVariation::NONE: continue;
    }
    for (const auto& palette : variation->colors) {
      auto* item = Clone<ColorTypeItem>(itemTemplate, paletteItemParent);
      if (!item) continue;
      item->SetController(this);
      item->Setup(palette, variation);
      paletteItems.append(item);
    }
  }
}

void ColorController::SetColor(ColorObject* colorObj, ColorVariation* cVar) {
  // The brush is read before Choose because Choose may replace it; the toast depends on comparing
  // the two.
  const QString before = CurrentBrush();
  Choose(colorObj, cVar, Target::Current);
  // A new palette ends swipe mode; the person is told, not left to find out on the next stroke.
  if (before.contains(QLatin1String("Swipe")) && !CurrentBrush().contains(QLatin1String("Swipe")))
    if (VornUIUtilites* ui = VornUIUtilites::Instance()) ui->ShowToast(SwipeEndedText);
}

void ColorController::SetRecentColor(ColorObject* colorObj, ColorVariation* cVar) {
  Choose(colorObj, cVar, Target::Recent);
}

void ColorController::Apply(ColorObject* colorObj, ColorVariation* cVar, Target target) {
  if (target == Target::Current)
    ActuallySetColor(colorObj, cVar, true);
  else
    ActuallySetRecentColor(colorObj, cVar);
}

void ColorController::ClickFillTool() {
  if (!fillButton) return;
  fillButton->Click();
  // Calling Click() directly sends no signal from the button, so the tool bar item has to be told
  // separately.
  if (BrushToolsItem* item = BrushToolsItem::Beside(fillButton)) item->Clicked();
}

// A gradient or pattern palette is applied at once only if its own tap fill is already the brush;
// any other brush brings up the question, and "No" leaves everything as it was. A solid palette
// never asks.
void ColorController::Choose(ColorObject* colorObj, ColorVariation* cVar, Target target) {
  if (!colorObj || !cVar) return;
  const QString brush = CurrentBrush();
  // No line settings, or no brush set yet, means there is nothing to switch from, so the palette
  // is applied without a question.
  if (brush.isEmpty()) {
    Apply(colorObj, cVar, target);
    return;
  }
  const auto askToSwitch = [&](const QString& tapBrush) {
    if (brush == tapBrush) {
      Apply(colorObj, cVar, target);
      return;
    }
    QPointer<ColorController> guard(this);
    QPointer<ColorObject> object(colorObj);
    QPointer<ColorVariation> variation(cVar);
    ColoringDialog::Ask({ColoringDialog::Icon::None, QString(), SwitchToTapFillText, QStringLiteral("Yes"),
                         QStringLiteral("No"), [guard, object, variation, target](bool yes) {
                           // The screen may have closed, or the palettes gone, while the question was up.
                           if (!yes || !guard || !object || !variation) return;
                           // Apply comes first because the fill tool picks its brush from
                           // currentColourVar. Clicked earlier, it would take the brush for the
                           // palette being left.
                           guard->Apply(object, variation, target);
                           guard->ClickFillTool();
                         }});
  };
  switch (cVar->type) {
    case ColorVariation::GRADIENT: askToSwitch(LineConfig::GradientFill); break;
    case ColorVariation::TEXTURE: askToSwitch(LineConfig::TextureFill); break;
    case ColorVariation::SOLID: {
      // Any brush with "Fill" in its name gives way to the fill tool's solid brush; other brushes
      // stay in hand and only the swatches change.
      const bool wasFill = brush.contains(QLatin1String("Fill"));
      Apply(colorObj, cVar, target);
      if (wasFill) ClickFillTool();
      break;
    }
    case ColorVariation::NONE: Apply(colorObj, cVar, target); break;
  }
  if (CurrentBrush().contains(QLatin1String("Swipe"))) SwipeFillPressed();
}

ColorToggle* ColorController::CloneToggle(QQuickItem* parent) {
  auto* toggle = Clone<ColorToggle>(colorToggleTemplate, parent);
  if (toggle && !toggle->GetLineConfig()) toggle->SetLineConfig(lineConfig);
  return toggle;
}

// Reuses the toggles of earlier palettes and makes new ones only when the row is too short. With
// 12 swatches, 2 custom colours and 10 toggles in the list, 4 are cloned; indexes 0 to 11 take the
// swatches, and 12 and 13 the custom colours.
void ColorController::ActuallySetColor(ColorObject* colorObj, ColorVariation* cVar, bool selectDefault) {
  if (!colorObj || !cVar) return;
  // Toggles destroyed elsewhere leave null entries, which must go before the loops below
  // dereference the list.
  listColor.removeAll(nullptr);
  for (const auto& toggle : listColor) toggle->setVisible(false);

  const int swatches = colorObj->Count();
  const int customs = cVar->type == ColorVariation::SOLID ? int(toAddToList.size()) : 0;
  QList<ColorToggle*> customToggles;
  QList<ColorToggle*> swatchToggles;
  for (int index = 0; index < swatches + customs; ++index) {
    ColorToggle* toggle = index < listColor.size() ? listColor[index].data() : nullptr;
    if (!toggle) {
      toggle = CloneToggle(colorToggleParent);
      if (!toggle) return;
      listColor.append(toggle);
    }
    if (index < swatches) {
      toggle->Setup(colorObj->colors[size_t(index)], cVar->type);
      swatchToggles.append(toggle);
      // Adding a custom colour rebuilds the row with selectDefault false, so the first swatch is
      // not switched on then.
      if (index == 0 && selectDefault) toggle->SwitchOn();
    } else {
      toggle->Setup(toAddToList[size_t(index - swatches)], ColorVariation::SOLID);
      customToggles.prepend(toggle);
    }
  }
  // Custom colours come first, newest first, then the palette's swatches in their order. A
  // toggle reused from an earlier palette keeps no stale place in the row.
  QQuickItem* previous = nullptr;
  // Child order is changed rather than coordinates. In the example of 12 swatches and 2 custom
  // colours, the toggles end up as 13, 12, 0 to 11, with unused hidden ones behind them.
  for (ColorToggle* toggle : customToggles + swatchToggles) {
    if (!previous) {
      // The first toggle goes ahead of whatever sibling leads now, unless it leads already, since
      // an item cannot be stacked before itself.
      const QList<QQuickItem*> siblings = toggle->parentItem() ? toggle->parentItem()->childItems() : QList<QQuickItem*>();
      if (!siblings.isEmpty() && siblings.first() != toggle) toggle->stackBefore(siblings.first());
    } else {
      toggle->stackAfter(previous);
    }
    previous = toggle;
  }

  // Updated only after the row is built, so anything SwitchOn sets off above still sees the former
  // palette as the current one.
  previousColourVar = currentColourVar;
  currentColourVar = cVar;
  previousColorObj = currentColourObj;
  currentColourObj = colorObj;
  emit paletteChanged();
}

void ColorController::ActuallySetRecentColor(ColorObject* colorObj, ColorVariation* cVar) {
  if (!colorObj || !cVar) return;
  // The scroll item itself holds the toggles when no separate content item is set.
  QQuickItem* content = recentPalleteContent ? recentPalleteContent.data() : recentPalleteScroll.data();
  if (!content) return;
  recentPaletteName = colorObj->name;
  emit recentChanged();
  for (QQuickItem* child : content->childItems()) {
    child->setVisible(false);
    // Unparenting takes the old toggles out of childItems() at once, so RecentToggles does not
    // meet them while deletion is pending. deleteLater keeps a toggle alive if its own tap is
    // still being handled.
    child->setParentItem(nullptr);
    child->deleteLater();
  }
  for (const ColorCombination& swatch : colorObj->colors)
    if (ColorToggle* toggle = CloneToggle(content)) toggle->Setup(swatch, cVar->type);
}

void ColorController::SwipeFillPressed() {
  // The same call works both ways: outside swipe mode the button takes the swipe brush passed to
  // it, and with a swipe brush in use its Click leaves through the fill tool. Pattern palettes
  // have no swipe brush, so nothing is clicked for them.
  if (currentColourVar && swipeToFillButton) {
    if (currentColourVar->type == ColorVariation::SOLID)
      swipeToFillButton->Click(solidFillSwipeBrush);
    else if (currentColourVar->type == ColorVariation::GRADIENT)
      swipeToFillButton->Click(gradientFillSwipeBrush);
  }
  // Leaving swipe mode highlights the fill tool; the swipe tool is highlighted only while a swipe
  // brush is what the canvas paints with.
  if (swipeToFill && CurrentBrush().contains(QLatin1String("Swipe"))) swipeToFill->ForceClick();
}

void ColorController::RecentPalletePressed() {
  // Nothing happens until a second palette has been applied, as only then is there an earlier one
  // to show.
  if (!previousColorObj || !previousColourVar) return;
  if (!recentActive) {
    recentActive = true;
    emit recentChanged();
  }
  if (recentPalleteScroll) recentPalleteScroll->setVisible(true);
  SetRecentColor(previousColorObj, previousColourVar);
}

void ColorController::HideRecentPalette() {
  if (!recentActive) return;
  recentActive = false;
  emit recentChanged();
}

void ColorController::MakeAddCustomColor() {
  if (!lineConfig) return;
  ColorCombination custom;
  custom.color = lineConfig->CurrentColor();
  custom.image = customColorSprite;
  custom.spriteTint = custom.color;
  toAddToList.push_back(std::move(custom));
  StoreCustomColors();
  // Under a gradient or pattern palette the new colour is stored but not shown; it joins the row
  // with the next solid palette.
  ActuallySetColor(currentColourObj, currentColourVar, false);
}

void ColorController::StoreCustomColors() const {
  // With the app's settings rather than a page: a person's own colours serve every picture.
  QStringList names;
  // HexArgb keeps the alpha, so half-transparent white is saved as "#80ffffff". The names contain
  // no comma, which makes it usable as the separator, and they keep the order of adding that the
  // newest-first row relies on.
  for (const ColorCombination& custom : toAddToList) names.append(custom.color.name(QColor::HexArgb));
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  store.SetString(CustomColorsKey, names.join(QLatin1Char(',')));
  QString error;
  if (!store.Save(&error)) engine::Log::Warning(QStringLiteral("the custom colours were not stored: %1").arg(error));
}

void ColorController::RestoreCustomColors() {
  // Starting from an empty list keeps a repeated restore from doubling the colours.
  toAddToList.clear();
  const QString stored = engine::SettingsStore::Shared().GetString(CustomColorsKey);
  for (const QString& name : stored.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QColor colour = QColor::fromString(name);
    // An unreadable name is skipped and the rest still load; the next StoreCustomColors then
    // writes the list without it.
    if (!colour.isValid()) continue;
    ColorCombination custom;
    custom.color = colour;
    custom.image = customColorSprite;
    custom.spriteTint = colour;
    toAddToList.push_back(std::move(custom));
  }
}

QList<ColorTypeItem*> ColorController::PaletteItems() const {
  QList<ColorTypeItem*> items;
  for (const auto& item : paletteItems)
    if (item) items.append(item);
  return items;
}

QList<ColorToggle*> ColorController::RecentToggles() const {
  QList<ColorToggle*> toggles;
  QQuickItem* content = recentPalleteContent ? recentPalleteContent.data() : recentPalleteScroll.data();
  if (!content) return toggles;
  for (QQuickItem* child : content->childItems())
    if (auto* toggle = qobject_cast<ColorToggle*>(child); toggle && toggle->isVisible()) toggles.append(toggle);
  return toggles;
}

QList<ColorToggle*> ColorController::VisibleToggles() const {
  QList<ColorToggle*> toggles;
  if (!colorToggleParent) return toggles;
  // Walking the children gives the toggles in the order they were stacked, which listColor does
  // not; listColor serves only to leave out toggles this controller did not make.
  for (QQuickItem* child : colorToggleParent->childItems())
    if (auto* toggle = qobject_cast<ColorToggle*>(child); toggle && listColor.contains(toggle) && toggle->isVisible())
      toggles.append(toggle);
  return toggles;
}

QString ColorController::CurrentPaletteName() const { return currentColourObj ? currentColourObj->name : QString(); }

int ColorController::CurrentPaletteType() const { return currentColourVar ? int(currentColourVar->type) : 0; }

}  // namespace app

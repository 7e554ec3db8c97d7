/*
 * Turns a tap on a tool button into the current brush of the line settings and a saved setting,
 * and brings that choice back on the next run. Awake connects the button and restores the toggle
 * and brush; Start then highlights the restored tool. Taps that are accepted end in Assign, which
 * sets the brush and saves it. The derived tools differ in the brush they hand over: one follows
 * the palette's kind, the other switches swipe mode on and off.
 */
#include "app/coloring/ChangeBrushOnClickController.h"

#include <QMetaObject>

#include "app/coloring/BrushToolsController.h"
#include "app/coloring/BrushToolsItem.h"
#include "app/coloring/ColorController.h"
#include "app/coloring/ColorVariation.h"
#include "app/coloring/ColoringDialog.h"
#include "app/coloring/LineConfig.h"
#include "engine/core/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/ToggleRef.h"

namespace app {

QString ChangeBrushOnClickController::SettingsKey(const LineConfig* config) {
  // A missing or unnamed config falls back to the default key, so all unnamed configs share one
  // stored brush.
  const QString name = config ? config->objectName() : QString();
  return name.isEmpty() ? DefaultSettingsKey : name;
}

QString ChangeBrushOnClickController::StoredBrush(const LineConfig* config) {
  return engine::SettingsStore::Shared().GetString(SettingsKey(config));
}

void ChangeBrushOnClickController::Awake() {
  if (!lineConfig) engine::Log::Error(QStringLiteral("LineConfig must be provided"));
  if (brush.isEmpty()) engine::Log::Error(QStringLiteral("Brush could not be null here"));
  QQuickItem* button = btn ? btn.data() : HostItem();
  // The signal is looked up by name because the button may be any QQuickItem. Click() is virtual,
  // so a derived tool's override runs.
  if (ClickOnTap() && button && button->metaObject()->indexOfSignal("clicked()") >= 0)
    connect(button, SIGNAL(clicked()), this, SLOT(Click()));
  if (lineConfig && !brush.isEmpty()) RestoreStoredBrush();
}

void ChangeBrushOnClickController::RestoreStoredBrush() {
  if (!toggle) return;
  const QString stored = StoredBrush(lineConfig);
  if (stored.isEmpty()) {
    // With nothing stored yet, the toggle only mirrors the brush in use and the config is left
    // alone.
    SetToggle(lineConfig->CurrentBrush() == brush);
    return;
  }
  const bool mine = stored == brush;
  SetToggle(mine);
  if (!mine) return;
  lineConfig->SetCurrentBrush(brush);
  highlightOnStart = true;
}

void ChangeBrushOnClickController::Start() {
  // The restored tool is also shown as the chosen one, once every tool has found the tool bar.
  if (!highlightOnStart) return;
  highlightOnStart = false;
  if (BrushToolsItem* item = BrushToolsItem::Beside(this)) item->ForceClick();
}

void ChangeBrushOnClickController::SetToggle(bool on) {
  engine::ui::ToggleRef(toggle).SetOn(on);
}

bool ChangeBrushOnClickController::IsToggleOn() const { return engine::ui::ToggleRef(toggle).IsOn(); }

void ChangeBrushOnClickController::Click() {
  if (!lineConfig) return;
  ColorController* colors = ColorController::instance();
  // Before a controller exists or a palette is chosen, the paint counts as solid and the tap goes
  // through.
  const bool solid = !colors || !colors->currentColourVar || colors->currentColourVar->type == ColorVariation::SOLID;
  if (!solid && lineConfig->CurrentBrush() != LineConfig::EraserTool) {
    ColoringDialog::Ask({ColoringDialog::Icon::None, {}, SolidOnlyNote, QStringLiteral("OK"), {}, {}});
    // The tool is not taken, as the note says: the tool bar must not show it chosen either. The
    // tool's own highlight may still be about to run for this tap, so this follows it.
    QMetaObject::invokeMethod(this, &ChangeBrushOnClickController::HighlightToolInUse, Qt::QueuedConnection);
    return;
  }
  Assign(brush);
}

void ChangeBrushOnClickController::Click(const QString& brushToAssign) { Assign(brushToAssign); }

void ChangeBrushOnClickController::HighlightToolInUse() {
  SetToggle(false);
  const BrushToolsItem* mine = BrushToolsItem::Beside(this);
  BrushToolsController* bar = mine ? mine->Controller() : nullptr;
  if (!bar || !lineConfig) return;
  // Each tool is asked through Sets() instead of comparing `brush`, since the fill tool answers
  // for three brushes and the swipe tool for any name containing "Swipe". The first match wins.
  for (BrushToolsItem* item : bar->Items()) {
    QQuickItem* button = item->Button();
    const auto* tool = button ? button->findChild<ChangeBrushOnClickController*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (tool && tool->Sets(lineConfig->CurrentBrush())) {
      item->ForceClick();
      return;
    }
  }
}

void ChangeBrushOnClickController::Assign(const QString& brushToAssign) {
  if (!lineConfig || brushToAssign.isEmpty()) return;
  // The brush is set before saving, so a failed save costs only the memory of it: the tool still
  // works for this run.
  lineConfig->SetCurrentBrush(brushToAssign);
  engine::SettingsStore& store = engine::SettingsStore::Shared();
  store.SetString(SettingsKey(lineConfig), brushToAssign);
  QString error;
  if (!store.Save(&error)) engine::Log::Warning(QStringLiteral("the chosen brush was not stored: %1").arg(error));
  if (ColorController::ShowLogs()) engine::Log::Info(QStringLiteral("brush changed to %1").arg(brushToAssign));
}

// Passes the brush straight to Assign through the base overload, so the solid-only note never
// appears for this tool. NONE keeps the current brush.
void ChangeBrushOnClickControllerWithCheck::Click() {
  ColorController* colors = ColorController::instance();
  if (!colors || !colors->currentColourVar) return;
  switch (colors->currentColourVar->type) {
    case ColorVariation::SOLID: ChangeBrushOnClickController::Click(solidBrush); break;
    case ColorVariation::GRADIENT: ChangeBrushOnClickController::Click(gradientBrush); break;
    case ColorVariation::TEXTURE: ChangeBrushOnClickController::Click(patternBrush); break;
    case ColorVariation::NONE: break;
  }
}

// Skips the base class's solid-only check, so this tool can also be taken with a gradient palette.
void ChangeBrushOnClickControllerSwipeToFillButton::Click() { Assign(brush); }

void ChangeBrushOnClickControllerSwipeToFillButton::Click(const QString& brushToAssign) {
  if (!lineConfig) return;
  if (!lineConfig->CurrentBrush().contains(QLatin1String("Swipe"))) {
    Assign(brushToAssign);
    return;
  }
  if (!bucketFillButton) return;
  // Leaving swipe mode is a tap on the fill tool: its listeners (the highlight among them) run,
  // and its brush follows the palette's kind.
  QMetaObject::invokeMethod(bucketFillButton, "clicked");
  if (auto* fill = bucketFillButton->findChild<ChangeBrushOnClickControllerWithCheck*>(QString(), Qt::FindDirectChildrenOnly))
    fill->Click();
}

}  // namespace app

/*
 * Turns a tap or key press on a swatch into a paint in the line settings. SwitchOn is the common
 * path: it switches off the other toggles of the same line settings through a shared list, marks
 * itself selected, then sends its colour, gradient or tile.
 */
#include "app/coloring/ColorToggle.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/coloring/LineConfig.h"
#include "app/coloring/SwatchName.h"
#include "app/coloring/VornColorObject.h"
#include "engine/gfx/Color.h"
#include "engine/ui/FocusKeys.h"

namespace app {

namespace {

// Every live toggle, so switching one on can switch off the others of its line settings.
QList<QPointer<ColorToggle>>& Toggles() {
  // Created on first use, so it exists before the first toggle registers itself, whatever the
  // order of static initialisation.
  static QList<QPointer<ColorToggle>> toggles;
  return toggles;
}

}  // namespace

ColorToggle::ColorToggle(QQuickItem* parent) : SwatchImage(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setActiveFocusOnTab(true);
  Toggles().append(this);
}

ColorToggle::~ColorToggle() { Toggles().removeAll(this); }

void ColorToggle::SetLineConfig(LineConfig* config) {
  if (lineConfig == config) return;
  lineConfig = config;
  emit lineConfigChanged();
}

// Leaves the on state and the line settings alone: a toggle that is already on needs SwitchOn
// again to send its new paint.
void ColorToggle::Setup(const ColorCombination& value, ColorVariation::TYPE kind) {
  combination = value;
  type = kind;
  SetSprite(combination.image);
  SetTint(combination.spriteTint);
  setVisible(true);
  emit swatchChanged();
}

QString ColorToggle::SwatchNameText() const { return SwatchName::Of(combination, type); }

void ColorToggle::SwitchOn() {
  Toggles().removeAll(nullptr);
  // Toggles without line settings compare equal as null and so form one group too.
  for (const auto& other : Toggles())
    if (other != this && other->lineConfig == lineConfig) other->SwitchOff();
  const bool changed = !on;
  on = true;
  SetSelected(true);
  // Runs even when the toggle was already on, so tapping the selected swatch sends its paint
  // again; toggled is emitted afterwards, and only on a change.
  ApplyToLineConfig();
  if (changed) emit toggled();
}

void ColorToggle::SwitchOff() {
  if (!on) return;
  on = false;
  SetSelected(false);
  emit toggled();
}

void ColorToggle::ApplyToLineConfig() {
  if (!lineConfig) return;
  switch (type) {
    case ColorVariation::GRADIENT: lineConfig->SetCurrentGradient(combination.gradient); break;
    case ColorVariation::TEXTURE: {
      // The fill paints its tile as given, so the tile is the shared pattern in this swatch's
      // colour, named by both so that two colours of one pattern are different paints.
      const engine::Texture tile = VornColorObject::TintedTile(combination.texture, combination.color);
      lineConfig->SetCurrentColor(combination.color);
      lineConfig->SetCurrentTexture(tile.Image(), combination.textureName + QLatin1Char('_') +
                                                      engine::Color::FromQColor(combination.color).ToText());
      break;
    }
    // A swatch with no kind is treated as a solid colour.
    case ColorVariation::SOLID:
    case ColorVariation::NONE: lineConfig->SetCurrentColor(combination.color); break;
  }
}

// Accepting the press is what makes Qt deliver the matching release here.
void ColorToggle::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ColorToggle::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the swatch cancels the tap.
  if (contains(event->position())) SwitchOn();
  event->accept();
}

void ColorToggle::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Holding the key down switches on once, not at each repeat.
      if (!event->isAutoRepeat()) SwitchOn();
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: engine::ui::FocusKeys::MoveAmongSiblings(this, event->key()); break;
    // Returns before the accept below, leaving the base class to decide about other keys.
    default: return SwatchImage::keyPressEvent(event);
  }
  event->accept();
}

}  // namespace app

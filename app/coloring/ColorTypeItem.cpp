/*
 * Fills one palette entry with a name and preview swatches, and passes a tap on to the controller.
 * Setup stores the palette and its kind; ClickMe and DoAction later hand that same pair to
 * ColorController::SetColor.
 */
#include "app/coloring/ColorTypeItem.h"

#include "app/coloring/ColorController.h"
#include "app/coloring/ColorObject.h"
#include "app/coloring/ColorVariation.h"
#include "app/coloring/SwatchImage.h"
#include "engine/ui/TextRef.h"

namespace app {

namespace {

// The data pointer is the address of the colors field given in Colors(), so the cast in these four
// functions must match that field's type exactly.
void Append(QQmlListProperty<SwatchImage>* list, SwatchImage* swatch) {
  static_cast<QList<QPointer<SwatchImage>>*>(list->data)->append(swatch);
}
qsizetype Count(QQmlListProperty<SwatchImage>* list) {
  return static_cast<QList<QPointer<SwatchImage>>*>(list->data)->size();
}
SwatchImage* At(QQmlListProperty<SwatchImage>* list, qsizetype i) {
  return static_cast<QList<QPointer<SwatchImage>>*>(list->data)->at(i);
}
void Clear(QQmlListProperty<SwatchImage>* list) { static_cast<QList<QPointer<SwatchImage>>*>(list->data)->clear(); }

}  // namespace

QQmlListProperty<SwatchImage> ColorTypeItem::Colors() {
  return QQmlListProperty<SwatchImage>(this, &colors, &Append, &Count, &At, &Clear);
}

// Skips destroyed swatches, so an index here can differ from the index in colors.
QList<SwatchImage*> ColorTypeItem::Previews() const {
  QList<SwatchImage*> previews;
  for (const auto& swatch : colors)
    if (swatch) previews.append(swatch);
  return previews;
}

void ColorTypeItem::Setup(ColorObject* obj, ColorVariation* var) {
  colorObj = obj;
  colorVar = var;
  if (obj) engine::ui::TextRef(txtColorName).SetPlainText(obj->name);
  // Without a palette the count is 0, which hides the previews; the name text keeps its former
  // value.
  const int swatches = obj ? obj->Count() : 0;
  for (int i = 0; i < colors.size(); ++i) {
    SwatchImage* preview = colors[i];
    if (!preview) continue;
    // A palette with fewer swatches than previews shows what it has rather than failing.
    preview->setVisible(i < swatches);
    // With 4 previews and 3 swatches, preview 3 is hidden and skipped before colors[3] would be
    // read past the end.
    if (i >= swatches) continue;
    preview->SetSprite(obj->colors[size_t(i)].image);
    preview->SetTint(obj->colors[size_t(i)].spriteTint);
  }
  if (QQuickItem* host = HostItem()) host->setVisible(true);
  emit changed();
}

void ColorTypeItem::ClickMe() { DoAction(); }

void ColorTypeItem::DoAction() {
  // Without a controller a tap does nothing.
  if (ctrl) ctrl->SetColor(colorObj, colorVar);
}

QString ColorTypeItem::PaletteName() const { return colorObj ? colorObj->name : QString(); }

}  // namespace app

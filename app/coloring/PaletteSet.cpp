/*
 * Builds the list of colour variations from JSON and enables the palettes on the way. Load() only
 * fetches the text; LoadManifest() empties the set, parses, and fills it entry by entry, each
 * variation holding its palettes and each solid palette its tinted swatches. The old variations
 * are deleted before the new text is parsed, so pointers kept from an earlier load must not be
 * used after a new one.
 */
#include "app/coloring/PaletteSet.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include "app/coloring/ColorVariation.h"
#include "app/coloring/LineConfig.h"
#include "app/coloring/PaletteResources.h"
#include "app/coloring/VornColorObject.h"

namespace app {

PaletteSet::PaletteSet(QObject* parent) : QObject(parent) {}

void PaletteSet::Clear() {
  // An entry may already be null, since QPointer clears itself when the variation is deleted
  // elsewhere.
  for (const auto& variation : variations)
    if (variation) delete variation.data();
  variations.clear();
}

bool PaletteSet::Load(QString* error) {
  const QString path = PaletteResources::PathOf(ManifestPath);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    Clear();
    if (error) *error = QStringLiteral("the palette manifest %1 could not be read").arg(path.isEmpty() ? ManifestPath : path);
    return false;
  }
  return LoadManifest(file.readAll(), error);
}

bool PaletteSet::LoadManifest(const QByteArray& json, QString* error) {
  Clear();
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
  // Text that is not JSON gives a null document, which fails isObject() too; parse.error then
  // tells the two cases apart for the message.
  if (!document.isObject() || !document.object().value(QStringLiteral("variations")).isArray()) {
    if (error)
      *error = parse.error != QJsonParseError::NoError
                   ? QStringLiteral("the palette manifest is not JSON: %1").arg(parse.errorString())
                   : QStringLiteral("the palette manifest has no variations");
    emit loaded();
    return false;
  }
  // One white disc serves all the solid swatches; the tint gives each its colour.
  const engine::Sprite round = RoundSprite();
  for (const QJsonValue& entry : document.object().value(QStringLiteral("variations")).toArray()) {
    const QJsonObject v = entry.toObject();
    const QString typeName = v.value(QStringLiteral("type")).toString();
    // A type that matches none of the three names keeps the constructor's type and brush, and the
    // variation is still listed.
    auto* variation = new ColorVariation(this);
    if (typeName == QLatin1String("SOLID")) {
      variation->type = ColorVariation::SOLID;
      variation->brush = LineConfig::ColoringFill;
    } else if (typeName == QLatin1String("GRADIENT")) {
      variation->type = ColorVariation::GRADIENT;
      variation->brush = LineConfig::GradientFill;
    } else if (typeName == QLatin1String("TEXTURE")) {
      variation->type = ColorVariation::TEXTURE;
      variation->brush = LineConfig::TextureFill;
    }
    for (const QJsonValue& p : v.value(QStringLiteral("palettes")).toArray()) {
      const QJsonObject palette = p.toObject();
      auto* object = new VornColorObject(variation);
      object->name = palette.value(QStringLiteral("name")).toString();
      switch (variation->type) {
        case ColorVariation::SOLID:
          object->objectType = VornColorObject::Solid;
          for (const QJsonValue& c : palette.value(QStringLiteral("colors")).toArray()) {
            const QColor color = QColor::fromString(c.toString());
            // An invalid colour is left out, so three strings with one bad give two swatches.
            if (!color.isValid()) continue;
            ColorCombination swatch;
            swatch.image = round;
            swatch.spriteTint = color;
            swatch.color = color;
            object->colors.push_back(std::move(swatch));
          }
          break;
        case ColorVariation::GRADIENT: object->objectType = VornColorObject::Gradient; break;
        case ColorVariation::TEXTURE: {
          object->objectType = VornColorObject::Texture;
          object->baseTextureName = palette.value(QStringLiteral("baseTextureName")).toString();
          const QJsonArray read = palette.value(QStringLiteral("pixelToReadColor")).toArray();
          object->pixelToReadColor = QPointF(read.at(0).toDouble(), read.at(1).toDouble());
          break;
        }
        case ColorVariation::NONE: break;
      }
      // Comes after the fields are set, since enabling is what loads the swatches of gradient and
      // pattern palettes.
      object->Enable();
      variation->colors.append(object);
    }
    variations.append(variation);
  }
  emit loaded();
  return true;
}

engine::Sprite PaletteSet::RoundSprite(int edge) {
  QImage disc(edge, edge, QImage::Format_RGBA8888);
  disc.fill(Qt::transparent);
  QPainter painter(&disc);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  // A rim of one pixel leaves room for the smoothed edge: an edge of 96 gives a disc 94 across.
  painter.drawEllipse(QRectF(1, 1, edge - 2, edge - 2));
  painter.end();
  return engine::Sprite::WholeTexture(engine::Texture(disc), {0, 0});
}

}  // namespace app

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "engine/gfx/Sprite.h"

namespace app {

class ColorVariation;

// The colour variations the colouring screen offers, in display order, read from the palette
// manifest "Inkmoor/Palettes.json" of the resources: solid palettes with their colours, gradient
// and pattern palettes that load their swatches when enabled. Also makes the round white sprite
// that custom colours and solid swatches are drawn with.
class PaletteSet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ Count NOTIFY loaded)

 public:
  static inline const QString ManifestPath = QStringLiteral("Inkmoor/Palettes.json");

  explicit PaletteSet(QObject* parent = nullptr);

  // Replaces the variations with the manifest's; false with the reason when it cannot be read,
  // leaving the set empty. Palettes are enabled (their swatches loaded) as they are read.
  bool Load(QString* error = nullptr);
  // The same from manifest text, for palettes that do not come from the resources.
  bool LoadManifest(const QByteArray& json, QString* error = nullptr);

  const QList<QPointer<ColorVariation>>& Variations() const { return variations; }
  int Count() const { return int(variations.size()); }

  static engine::Sprite RoundSprite(int edge = 96);

 signals:
  void loaded();

 private:
  void Clear();

  QList<QPointer<ColorVariation>> variations;
};

}  // namespace app

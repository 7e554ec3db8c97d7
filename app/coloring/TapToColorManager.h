#pragma once

#include "engine/core/PersistentSingleton.h"

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace app {

class LineConfig;

// The tap-to-colour memory of the whole app run: for each region colour (as text), the paint
// last applied there. Every fill asks it whether to paint white, so filling a region a second
// time with the same paint empties it again, and a third time paints it once more.
class TapToColorManager : public PLUMVALE_PERSISTENT_SINGLETON(TapToColorManager) {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit TapToColorManager(QObject* parent = nullptr);

  static TapToColorManager* instance() { return Instance(); }

  // The line settings whose brush and paint make the current value; the canvas sets its own.
  void SetLineConfig(LineConfig* config);
  LineConfig* GetLineConfig() const { return lineConfig; }

  // The current paint's value: the brush name, "_", then the colour's text for the solid fills,
  // the gradient's text for the gradient fills, the texture's name for the texture fill, and
  // nothing for any other brush.
  QString MakeAndGetValue() const;

  // True (and the region forgotten) when the region's stored value is the current one; false
  // otherwise, the current value then being stored for the region.
  bool ShouldPaintWhite(const QString& pointPixelColor);
  bool ShouldPaintWhite(uint32_t regionColor);

  const QHash<QString, QString>& ColorMap() const { return colorMap; }

 private:
  QPointer<LineConfig> lineConfig;
  QHash<QString, QString> colorMap;
};

}  // namespace app

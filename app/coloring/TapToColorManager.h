#pragma once

#include "engine/core/PersistentSingleton.h"

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QPoint>
#include <cstdint>
#include <functional>

namespace app {

class LineConfig;

// The tap-to-colour memory: for each region colour (as text), the paint last applied there.
// Every fill asks it whether to paint white, so filling a region a second time with the same
// paint empties it again, and a third time paints it once more. The memory speaks only for the
// page on the canvas as it is: the canvas forgets it when a page opens or is reset, and a
// remembered paint counts only while the pixel it was applied at still shows it (an undo or
// an eraser has not taken it away), so the first fill after those always paints.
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

  // Whether the layer still holds `value` at `pixel` (in the same region).
  using Shows = std::function<bool(QPoint pixel, uint32_t value)>;
  // The rule as the canvas asks it: a remembered paint whose pixel no longer `shows` it is
  // forgotten first.
  bool ShouldPaintWhite(uint32_t regionColor, const Shows& shows);
  // After a fill that painted (not white): the layer now holds `value` at `pixel`.
  void Painted(uint32_t regionColor, QPoint pixel, uint32_t value);
  // Forgets every region: a page was opened or reset.
  void Forget();

  const QHash<QString, QString>& ColorMap() const { return colorMap; }

 private:
  QPointer<LineConfig> lineConfig;
  QHash<QString, QString> colorMap;
  struct Mark {
    QPoint pixel;
    uint32_t value = 0;
  };
  QHash<QString, Mark> marks;
};

}  // namespace app

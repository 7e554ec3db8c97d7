#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFuture>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"

namespace app {

// The capture of the "Sharing" scene: a rectangle of the screen with only the artwork's layers in
// it (the pictures under `userCamera`; the buttons, popups and adverts over them stay out), at
// the screen's own resolution. The finish popup publishes, shares and saves what it captured.
class ScreenToTexSharing : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  // The root of the artwork's layers: every picture under it is drawn, nothing else.
  Q_PROPERTY(QQuickItem* userCamera MEMBER userCamera)
  // What shows where no layer covers the rectangle (the card the artwork lies on).
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(bool capturing READ IsCapturing NOTIFY capturingChanged)

 public:
  // One picture as the screen shows it, in scene coordinates.
  struct Layer {
    QImage picture;
    QRectF rect;
    double opacity = 1;
    QColor tint = Qt::white;
  };

  explicit ScreenToTexSharing(QObject* parent = nullptr);

  static ScreenToTexSharing* instance() { return current; }

  // Captures the screen rectangle of `rect` into tmpTex, then hides the preloader and shows the
  // finish popup. Waits first for the layers to show what they were last asked to show.
  engine::Routine GetCurrentScreenFullSize(QQuickItem* rect);
  Q_INVOKABLE void Capture(QQuickItem* rect);

  const engine::Texture& TmpTex() const { return tmpTex; }
  // The last capture as a texture that carries its PNG file, encoded on the pool once it was
  // taken, so what uploads it does no encoding on the GUI thread. Null until it is ready.
  engine::Texture EncodedTex() const;
  bool IsEncoding() const { return encoding.isValid() && !encoding.isFinished(); }
  bool IsCapturing() const { return capturing; }

  // The pictures under `camera`, bottom first, as they are shown now.
  static std::vector<Layer> Layers(QQuickItem* camera);
  // `layers` drawn over `background` in the scene rectangle `area`, `size` pixels large.
  static QImage Render(const std::vector<Layer>& layers, const QRectF& area, QSize size, QColor background);

 signals:
  void captured();
  void capturingChanged();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool LayersSettled() const;
  void SetCapturing(bool value);

  static inline QPointer<ScreenToTexSharing> current;
  QPointer<QQuickItem> userCamera;
  QColor background = Qt::white;
  engine::Texture tmpTex;
  QFuture<engine::Texture> encoding;
  bool capturing = false;
  RoutineId running = 0;
};

}  // namespace app

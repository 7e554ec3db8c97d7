#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <functional>

#include "engine/gfx/Texture.h"
#include "engine/ui/ImageItem.h"

namespace app {

class ArtworkEffect;

// The finished artwork's colours as the sharing scene shows them: the original picture, or the
// picture through the one effect applied to it. Effects are worked out off the GUI thread; until
// one is ready the layer keeps showing what it showed before.
class EffectLayer : public engine::ui::ImageItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool settled READ IsSettled NOTIFY settledChanged)

 public:
  explicit EffectLayer(QQuickItem* parent = nullptr);

  void SetOriginal(const engine::Texture& picture);
  // The same with a picture made on the pool (a slow one, such as a new composition); a newer
  // original, made or set, wins over one still being made.
  void MakeOriginal(std::function<QImage()> make);
  const engine::Texture& Original() const { return original; }
  // The effect shown from now on (the last one enabled wins); Drop goes back to the original
  // when `effect` is the one shown.
  void Use(ArtworkEffect* effect);
  void Drop(ArtworkEffect* effect);
  const ArtworkEffect* Current() const;
  // Nothing is being worked out: what the layer shows is what it was last asked to show.
  bool IsSettled() const { return pending == 0; }

 signals:
  void settledChanged();

 private:
  void Refresh();
  // Runs `work` on the pool and hands its picture to `done` on the GUI thread, counted as pending.
  void RunOnPool(std::function<QImage()> work, std::function<void(QImage)> done);

  engine::Texture original;
  QPointer<ArtworkEffect> current;
  quint64 generation = 0;
  quint64 originals = 0;
  int pending = 0;
};

}  // namespace app

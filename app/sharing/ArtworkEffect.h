#pragma once

#include <QImage>
#include <functional>

#include "engine/core/Component.h"

namespace app {

// A visual effect on the finished artwork's colours. The scene configures one of each as a
// template; a copy placed under an EffectLayer changes what the layer shows for as long as the
// copy lives and is enabled. The settings are Q_PROPERTYs, so a copy is made by copying them.
class ArtworkEffect : public engine::Component {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using Filter = std::function<QImage(const QImage&)>;

  using Component::Component;

  // The effect with its settings as they are now, safe to run on any thread: it takes the
  // colours over white (RGBA, opaque) and returns a picture of the same size.
  virtual Filter MakeFilter() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace app

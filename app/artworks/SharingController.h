#pragma once

#include "engine/core/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace app {

// The "Sharing" scene's own controller: shows the finished artwork from the layers Done left in
// GameManager (the coloured layer under its line art, stretched over the square panel) and leads
// away from it, back to the colouring screen with the back key or home to the menu.
class SharingController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* bgLayer MEMBER bgLayer)
  Q_PROPERTY(QQuickItem* outlineLayer MEMBER outlineLayer)
  Q_PROPERTY(QQuickItem* panelLayer MEMBER panelLayer)

 public:
  explicit SharingController(QObject* parent = nullptr);

  static SharingController* instance() { return current; }

  // The colouring screen again: the chosen page still starts from the finished colours.
  Q_INVOKABLE void BackDrawing();
  Q_INVOKABLE void DoneToHome();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void Load(const QString& scene);

  static inline QPointer<SharingController> current;
  QPointer<QQuickItem> bgLayer;
  QPointer<QQuickItem> outlineLayer;
  QPointer<QQuickItem> panelLayer;
};

}  // namespace app

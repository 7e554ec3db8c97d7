#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"

namespace app {

// The progress bar shown while a page opens: a row of segments lit one after another as the fill
// glides toward its target. The bar started last is the one `instance` names.
class Loading : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlListProperty<QQuickItem> bars READ Bars)
  Q_PROPERTY(double posNow READ PosNow NOTIFY progressChanged)
  Q_PROPERTY(double target READ Target NOTIFY progressChanged)

 public:
  using Component::Component;
  ~Loading() override;

  static Loading* instance;

  // The fill to move to, 0 to 1. Zero empties the bar at once.
  Q_INVOKABLE void SetLoad(double value);

  double PosNow() const { return posNow; }
  double Target() const { return target; }
  QQmlListProperty<QQuickItem> Bars() { return {this, &bars}; }
  void SetBarsForTest(const QList<QQuickItem*>& items) { bars = items; }

 signals:
  void progressChanged();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowSegments();

  QList<QQuickItem*> bars;
  double posNow = 0;
  double target = 0;
  engine::FrameLoop::KeepAwake gliding;
};

}  // namespace app

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>

#include "engine/core/Component.h"

namespace app {

// The "Sharing" scene's own controller: shows the finished artwork from the layers Done left in
// GameManager (the colours under their line art on a square panel), lets the person try one
// effect at a time, recolour the lines and pick a frame, and leads away: back to the colouring
// screen with the back key, home to the menu, or home once the rating prompt is closed.
class SharingController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* bgLayer MEMBER bgLayer)
  Q_PROPERTY(QQuickItem* outlineLayer MEMBER outlineLayer)
  Q_PROPERTY(QQuickItem* frameLayer MEMBER frameLayer)
  Q_PROPERTY(QQuickItem* panelLayer MEMBER panelLayer)
  // The artwork's card, which animates in when the scene starts and whenever editing is done.
  Q_PROPERTY(QQuickItem* artworkView MEMBER artworkView)
  Q_PROPERTY(QQmlListProperty<QQuickItem> effectsScrolls READ EffectsScrolls)
  Q_PROPERTY(QQmlListProperty<QObject> effectToggles READ EffectToggles)
  Q_PROPERTY(QQmlListProperty<QObject> lineToggles READ LineToggles)
  Q_PROPERTY(QColor lineColour READ LineColour NOTIFY lineColourChanged)

 public:
  static constexpr double WarmUpSeconds = 2.5;
  static constexpr double AnimateInSeconds = 0.3;
  // Sharp on the panel of a large phone screen, and quick to compose.
  static constexpr int ShownSize = 1024;

  explicit SharingController(QObject* parent = nullptr);

  static SharingController* instance() { return current; }

  // Every effect toggle's handler with false: no effect stays applied.
  Q_INVOKABLE void ResetEffect();
  // Every line toggle off, and the lines back to black.
  Q_INVOKABLE void ResetLines();
  // Shows effect list `number` alone.
  Q_INVOKABLE void EffectsTogglesPressed(int number);
  // The colouring screen again: the chosen page still starts from the finished colours.
  Q_INVOKABLE void BackDrawing();
  Q_INVOKABLE void DoneToHome();
  Q_INVOKABLE void RatingDismissed();
  // The lines drawn in `colour` (black as drawn).
  Q_INVOKABLE void SetLineColour(const QColor& colour);
  // Plays the artwork card's animate-in; artworkShown follows when it ends.
  Q_INVOKABLE void ShowArtwork();

  QColor LineColour() const { return lineColour; }

  QQmlListProperty<QQuickItem> EffectsScrolls() { return {this, &effectsScrolls}; }
  QQmlListProperty<QObject> EffectToggles() { return {this, &effectToggles}; }
  QQmlListProperty<QObject> LineToggles() { return {this, &lineToggles}; }

 signals:
  void artworkShown();
  void lineColourChanged();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine WarmUpEffects();
  void SetCoppiersEnabled(bool enabled);
  static void Load(const QString& scene);

  static inline QPointer<SharingController> current;
  QPointer<QQuickItem> bgLayer;
  QPointer<QQuickItem> outlineLayer;
  QPointer<QQuickItem> frameLayer;
  QPointer<QQuickItem> panelLayer;
  QPointer<QQuickItem> artworkView;
  QList<QQuickItem*> effectsScrolls;
  QList<QObject*> effectToggles;
  QList<QObject*> lineToggles;
  QColor lineColour = Qt::black;
  bool hasArtwork = false;
};

}  // namespace app

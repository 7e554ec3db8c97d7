#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "app/coloring/DrawingCanvas.h"
#include "engine/core/Component.h"
#include "engine/ui/ScreenElement.h"

namespace app {

class ChangeScene;

// The colouring screen's tool bar actions: Home and the back key save the artwork and return to
// "Main Menu"; Done saves it, keeps the finished layers for the sharing scene and goes there; the
// colour wheel, the music bar and the tutorial open; Reset asks before wiping the page.
class VornGamePlayUIManager : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/core/ChangeScene.h")
  Q_PROPERTY(app::ChangeScene* loadSceneButton MEMBER loadSceneButton NOTIFY changed)
  Q_PROPERTY(app::DrawingCanvas* canvasController MEMBER canvasController NOTIFY changed)
  // The canvas Home and Done save (`Canvas`); QML property names cannot start upper-case.
  Q_PROPERTY(app::DrawingCanvas* canvas MEMBER canvas NOTIFY changed)
  Q_PROPERTY(engine::ui::ScreenElement* colorChooser MEMBER colorChooser NOTIFY changed)
  Q_PROPERTY(bool busy READ IsBusy NOTIFY busyChanged)

 public:
  static inline const QString ColorWheelOnlySolidText =
      QStringLiteral("Color Wheel only available when solid colors are selected");
  static inline const QString ResetTitle = QStringLiteral("Caution");
  static inline const QString ResetText = QStringLiteral("Permanently delete your work and restart ?.");
  static inline const QString AdsSoonText = QStringLiteral(
      "Thanks to you the app has improved a lot recently\n to keep doing that the ads will show in a few second");

  using Component::Component;
  ~VornGamePlayUIManager() override;

  Q_INVOKABLE void HomeButonPressed();
  Q_INVOKABLE void DoneButtonPressed();
  Q_INVOKABLE void MusicButtonPressed();
  Q_INVOKABLE void TutorialButtonPressed();
  Q_INVOKABLE void ColorWheelPressed();
  Q_INVOKABLE void ResetPressed();
  Q_INVOKABLE void ColorSelectionTapped();
  Q_INVOKABLE void ShowingAdAfterFive();

  // While a Home or Done routine runs.
  bool IsBusy() const { return running > 0; }

 signals:
  void changed();
  void busyChanged();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Home();
  engine::Routine Done();
  void ChangeSceneTo(const QString& name);
  void Preloader(bool show);
  void Finished();
  QString CurrentBrush() const;

  QPointer<ChangeScene> loadSceneButton;
  QPointer<DrawingCanvas> canvasController;
  QPointer<DrawingCanvas> canvas;
  QPointer<engine::ui::ScreenElement> colorChooser;
  int running = 0;
};

}  // namespace app

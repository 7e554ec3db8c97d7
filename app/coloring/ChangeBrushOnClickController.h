#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "engine/core/Component.h"

namespace app {

class LineConfig;

// A tool button that sets the canvas's brush and remembers it across runs in the settings store,
// under the name of the line-settings object. Plain brushes work only with solid colours.
class ChangeBrushOnClickController : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/coloring/LineConfig.h")
  Q_PROPERTY(app::LineConfig* lineConfig READ GetLineConfig WRITE SetLineConfig NOTIFY changed)
  Q_PROPERTY(QString brush MEMBER brush NOTIFY changed)
  // The button's on/off state (any item with a `checked` property); optional.
  Q_PROPERTY(QObject* toggle MEMBER toggle NOTIFY changed)
  // The button whose taps run Click(); the item this component is declared in when not set.
  Q_PROPERTY(QQuickItem* btn MEMBER btn NOTIFY changed)

 public:
  static inline const QString SolidOnlyNote = QStringLiteral("<b>Note</b> \n This Tool Only Works With Solid Colors");
  static inline const QString DefaultSettingsKey = QStringLiteral("LineConfig");

  using Component::Component;

  LineConfig* GetLineConfig() const { return lineConfig; }
  void SetLineConfig(LineConfig* config) { lineConfig = config; }
  QString Brush() const { return brush; }
  void SetBrush(const QString& name) { brush = name; }

  Q_INVOKABLE virtual void Click();
  Q_INVOKABLE virtual void Click(const QString& brushToAssign);
  // Whether `name` is a brush this tool sets.
  virtual bool Sets(const QString& name) const { return name == brush; }

  // The settings key the last brush is kept under.
  static QString SettingsKey(const LineConfig* config);
  static QString StoredBrush(const LineConfig* config);
  bool IsToggleOn() const;

 signals:
  void changed();

 protected:
  void Awake() override;
  void Start() override;
  // Sets, stores and saves the brush.
  void Assign(const QString& brushToAssign);
  // Whether a tap on the button runs Click() (the swipe tool's button is bound in the scene).
  virtual bool ClickOnTap() const { return true; }

  QPointer<LineConfig> lineConfig;
  QString brush;

 private:
  void RestoreStoredBrush();
  // The tool bar shows the tool of the current brush as chosen.
  void HighlightToolInUse();
  void SetToggle(bool on);

  QPointer<QObject> toggle;
  QPointer<QQuickItem> btn;
  bool highlightOnStart = false;
};

// The fill tool: its brush follows the kind of the current palette (solid colour, gradient or
// pattern tap fill).
class ChangeBrushOnClickControllerWithCheck : public app::ChangeBrushOnClickController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString solidBrush MEMBER solidBrush NOTIFY changed)
  Q_PROPERTY(QString gradientBrush MEMBER gradientBrush NOTIFY changed)
  Q_PROPERTY(QString patternBrush MEMBER patternBrush NOTIFY changed)

 public:
  using ChangeBrushOnClickController::ChangeBrushOnClickController;
  using ChangeBrushOnClickController::Click;

  QString solidBrush;
  QString gradientBrush;
  QString patternBrush;

  void Click() override;
  bool Sets(const QString& name) const override {
    return name == solidBrush || name == gradientBrush || name == patternBrush;
  }
};

// The swipe tool. A second press while a swipe brush is current leaves swipe mode through the
// fill tool, so the brush returns to the tap fill of the current palette's kind.
class ChangeBrushOnClickControllerSwipeToFillButton : public app::ChangeBrushOnClickController {
  Q_OBJECT
  QML_ELEMENT
  // The fill tool's button.
  Q_PROPERTY(QQuickItem* bucketFillButton MEMBER bucketFillButton NOTIFY changed)

 public:
  using ChangeBrushOnClickController::ChangeBrushOnClickController;

  void Click() override;
  void Click(const QString& brushToAssign) override;
  bool Sets(const QString& name) const override { return name.contains(QLatin1String("Swipe")); }

 protected:
  bool ClickOnTap() const override { return false; }

 private:
  QPointer<QQuickItem> bucketFillButton;
};

}  // namespace app

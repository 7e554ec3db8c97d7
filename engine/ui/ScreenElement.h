#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace engine::ui {

class Tween;

enum class Animation { Animated, Instant };

// A screen or panel of a scene known to the UI screen manager by (name, category). It starts
// hidden unless `startShown` is set; shown and hidden either instantly or with its transition (a
// tween of opacity and scale on the frame clock), announcing the start and the end of each.
// A hidden element is invisible, so the components under it are inactive.
class ScreenElement : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString elementName READ ElementName WRITE SetElementName NOTIFY registrationChanged)
  Q_PROPERTY(QString category READ Category WRITE SetCategory NOTIFY registrationChanged)
  Q_PROPERTY(Transition transition MEMBER transition)
  Q_PROPERTY(double duration MEMBER duration)
  Q_PROPERTY(bool startShown MEMBER startShown)
  Q_PROPERTY(double autoHideAfter MEMBER autoHideAfter)
  Q_PROPERTY(bool shown READ IsShown NOTIFY shownChanged)
  // The item the Pop transition scales (a popup's card, not its backdrop); the element by default.
  Q_PROPERTY(QQuickItem* scaleTarget MEMBER scaleTarget)
  // While shown, the keyboard stays inside (a popup over a dimmed screen): Tab goes round its
  // controls only, and nothing under it is pressed by a key.
  Q_PROPERTY(bool modal MEMBER modal)

 public:
  enum class Transition { Pop, Fade, None };
  Q_ENUM(Transition)

  explicit ScreenElement(QQuickItem* parent = nullptr);
  ~ScreenElement() override;

  QString ElementName() const { return elementName; }
  void SetElementName(const QString& name);
  QString Category() const { return category; }
  void SetCategory(const QString& value);

  // Showing a shown element changes nothing but restarts its auto-hide countdown; hiding a hidden
  // one does nothing. A show during a hide (and the reverse) turns back from where it is.
  void Show(Animation animation = Animation::Animated);
  void Hide(Animation animation = Animation::Animated);
  bool IsShown() const { return shownState; }
  bool IsAnimating() const;
  bool IsModal() const { return modal; }

  Q_INVOKABLE void show(bool animated = true) { Show(animated ? Animation::Animated : Animation::Instant); }
  Q_INVOKABLE void hide(bool animated = true) { Hide(animated ? Animation::Animated : Animation::Instant); }

 signals:
  void showing();  // a show began
  void shown();    // the element has finished showing ("animated in")
  void hiding();   // a hide began ("animating out")
  void hidden();   // the element has finished hiding ("animated out")
  void shownChanged();
  void registrationChanged();

 protected:
  void componentComplete() override;

 private:
  void Reregister(const QString& oldName, const QString& oldCategory);
  void Animate(double targetOpacity, double targetScale, Animation animation, bool showing);
  void StartAutoHide();

  QString elementName;
  QString category;
  Transition transition = Transition::Pop;
  double duration = 0.25;
  bool startShown = false;
  bool modal = false;
  double autoHideAfter = 0;
  bool shownState = false;
  bool completed = false;
  QQuickItem* ScaleItem() { return scaleTarget ? scaleTarget.data() : this; }

  QPointer<QQuickItem> scaleTarget;
  QPointer<Tween> running;
  quint64 autoHideGeneration = 0;
};

}  // namespace engine::ui

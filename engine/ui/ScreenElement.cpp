/*
 * Runs the showing and hiding of a scene element: the logical shown state flips at once, while
 * opacity, scale and visibility follow by a tween or in one step. Show and Hide both end in
 * Animate, whose finish step sets the final look, emits the end signal, reports to the manager
 * and, after a show, starts the auto-hide countdown. Registration waits for componentComplete, so
 * names set while QML is still building the element cause no entries.
 */
#include "engine/ui/ScreenElement.h"

#include "engine/core/FrameLoop.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIScreenManager.h"

namespace engine::ui {
namespace {
constexpr double HiddenScale = 0.92;
}

ScreenElement::ScreenElement(QQuickItem* parent) : QQuickItem(parent) {}

ScreenElement::~ScreenElement() {
  if (running) running->Stop();
  if (UIScreenManager* manager = UIScreenManager::Instance()) manager->Unregister(this);
}

bool ScreenElement::IsAnimating() const {
  return !running.isNull();
}

void ScreenElement::SetElementName(const QString& name) {
  if (name == elementName) return;
  const QString old = std::exchange(elementName, name);
  Reregister(old, category);
}

void ScreenElement::SetCategory(const QString& value) {
  if (value == category) return;
  const QString old = std::exchange(category, value);
  Reregister(elementName, old);
}

void ScreenElement::Reregister(const QString& oldName, const QString& oldCategory) {
  emit registrationChanged();
  if (!completed) return;
  if (UIScreenManager* manager = UIScreenManager::Instance()) {
    // The element already carries its new name and category here, so the old pair is passed to
    // find the former entry.
    manager->Unregister(this, oldName, oldCategory);
    manager->Register(this);
  }
}

void ScreenElement::componentComplete() {
  QQuickItem::componentComplete();
  completed = true;
  shownState = startShown;
  setVisible(startShown);
  setOpacity(startShown ? 1 : 0);
  if (UIScreenManager* manager = UIScreenManager::Instance())
    manager->Register(this);
  else
    qWarning("screen element \"%s\" made without a UI screen manager", qPrintable(elementName));
}

void ScreenElement::Show(Animation animation) {
  if (shownState) {
    if (!running) StartAutoHide();  // a show already under way restarts it when it ends
    return;
  }
  shownState = true;
  ++autoHideGeneration;
  emit shownChanged();
  // An element caught in the middle of a hide is still visible: it skips this reset, and the tween
  // turns back from its current look.
  if (!isVisible()) {
    setOpacity(0);
    ScaleItem()->setScale(transition == Transition::Pop ? HiddenScale : 1);
    setVisible(true);
  }
  emit showing();
  Animate(1, 1, animation, true);
}

void ScreenElement::Hide(Animation animation) {
  if (!shownState) return;
  shownState = false;
  ++autoHideGeneration;
  emit shownChanged();
  emit hiding();
  Animate(0, transition == Transition::Pop ? HiddenScale : 1, animation, false);
}

void ScreenElement::Animate(double targetOpacity, double targetScale, Animation animation, bool showing) {
  // Two tweens running together would both write opacity and scale.
  if (running) running->Stop();
  QPointer<ScreenElement> self(this);
  auto finish = [self, showing] {
    if (!self) return;
    self->setOpacity(showing ? 1 : 0);
    // A popup hidden at 0.92 rests at 1; Show puts 0.92 back before the next reveal.
    self->ScaleItem()->setScale(1);
    if (!showing) self->setVisible(false);
    if (showing)
      emit self->shown();
    else
      emit self->hidden();
    // A handler of the signal may have deleted the element, so the guard is tested again before it
    // is used.
    if (!self) return;
    if (UIScreenManager* manager = UIScreenManager::Instance()) manager->ReportFinished(self, showing);
    if (self && showing) self->StartAutoHide();
  };
  const bool instant = animation == Animation::Instant || transition == Transition::None || duration <= 0 ||
                       !FrameLoop::Current();
  if (instant) {
    finish();
    return;
  }
  const double startOpacity = opacity();
  const double startScale = ScaleItem()->scale();
  // Starting from the current look avoids a jump: a hide reversed at opacity 0.4 is at 0.4 + 0.6 *
  // 0.5 = 0.7 when p is 0.5.
  running = Tween::Custom(this, 0, 1, duration, [self, startOpacity, startScale, targetOpacity, targetScale](double p) {
    self->setOpacity(startOpacity + (targetOpacity - startOpacity) * p);
    self->ScaleItem()->setScale(startScale + (targetScale - startScale) * p);
  });
  running->SetEase(showing ? QEasingCurve::OutCubic : QEasingCurve::InCubic)->OnComplete(finish);
}

void ScreenElement::StartAutoHide() {
  if (autoHideAfter <= 0) return;
  FrameLoop* loop = FrameLoop::Current();
  if (!loop) return;
  // Taking a new number retires an earlier countdown, so only the newest can hide the element.
  const quint64 generation = ++autoHideGeneration;
  auto remaining = std::make_shared<double>(autoHideAfter);
  loop->AddTicker(this, [this, generation, remaining](double dt, double) {
    if (generation != autoHideGeneration) return false;
    *remaining -= dt;
    if (*remaining > 0) return true;
    Hide(Animation::Animated);
    return false;
  });
}

}  // namespace engine::ui

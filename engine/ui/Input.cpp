/*
 * Turns mouse, touch, Ctrl+wheel and trackpad pinch events into one list of touches to be read
 * frame by frame. eventFilter hands the window's events to Inject, which calls Press, MoveTo,
 * Release or WheelPinch; these change the slots in `fingers`, and Publish copies them to
 * `touches`. EndFrame runs as a ticker of the frame loop, moves every phase on by one step and
 * drops finished touches. Publish and the back key start that ticker through KeepAging when it is
 * not running.
 */
#include "engine/ui/Input.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QQuickWindow>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/ui/FocusKeys.h"

namespace engine::ui {
namespace {
Input* instance = nullptr;
// Ids for fingers that no touchscreen reported: the mouse button, then the two sides of a wheel or
// trackpad pinch.
constexpr int MouseFinger = -1;
constexpr int PinchFingerA = 1000;
constexpr int PinchFingerB = 1001;
}  // namespace

Input::Input(FrameLoop& frameLoop, QWindow* watched, QObject* parent) : QObject(parent), loop(&frameLoop), window(watched) {
  instance = this;
  if (watched) watched->installEventFilter(this);
  // Keyboard use of the controls comes with the window's input.
  if (auto* quick = qobject_cast<QQuickWindow*>(watched)) new FocusKeys(quick, this);
}

Input::~Input() {
  if (window) window->removeEventFilter(this);
  // A later Input may have taken over the pointer; then it is left alone.
  if (instance == this) instance = nullptr;
}

Input* Input::Instance() {
  return instance;
}

Touch Input::GetTouch(int index) const {
  return index >= 0 && index < TouchCount() ? touches[size_t(index)] : Touch{};
}

bool Input::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window) Inject(event);
  return false;  // the items under the pointer get every event as well
}

bool Input::Inject(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Mouse events that Qt made from a touch are already counted as that touch.
      if (mouse->pointingDevice() && mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen) return false;
      // Move events name no button of their own, so they pass here and are judged by `mouseDown`
      // instead.
      if (mouse->button() != Qt::LeftButton && event->type() != QEvent::MouseMove) return false;
      const QPointF at = mouse->position();
      if (event->type() == QEvent::MouseMove) {
        if (mouseDown) MoveTo(MouseFinger, at);
      } else if (event->type() == QEvent::MouseButtonRelease) {
        if (mouseDown) Release(MouseFinger, at);
        mouseDown = false;
      } else if (!mouseDown) {
        mouseDown = true;
        Press(MouseFinger, at);
      }
      return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      auto* touchEvent = static_cast<QTouchEvent*>(event);
      for (const QEventPoint& point : touchEvent->points()) {
        const int id = point.id();
        if (event->type() == QEvent::TouchCancel) {
          Release(id, point.position(), TouchPhase::Canceled);
          continue;
        }
        switch (point.state()) {
          case QEventPoint::Pressed: Press(id, point.position()); break;
          case QEventPoint::Updated: MoveTo(id, point.position()); break;
          case QEventPoint::Released: Release(id, point.position()); break;
          default: break;
        }
      }
      // The cancel event need not list every finger still held, so all slots are cancelled;
      // Release ignores those already ended.
      if (event->type() == QEvent::TouchCancel)
        for (Slot& s : fingers) Release(s.touch.fingerId, s.touch.position, TouchPhase::Canceled);
      return true;
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
      // Each notch spreads the fingers by a tenth, so zoom feels the same at every scale.
      WheelPinch(wheel->position(), std::pow(1.1, wheel->angleDelta().y() / 120.0));
      return true;
    }
    case QEvent::NativeGesture: {
      // A trackpad's pinch: its value is the change of scale since the last event.
      auto* gesture = static_cast<QNativeGestureEvent*>(event);
      if (gesture->gestureType() != Qt::ZoomNativeGesture) return false;
      // A value of 0.05 spreads the fingers by the factor 1.05.
      WheelPinch(gesture->position(), 1 + gesture->value());
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() != Qt::Key_Escape && key->key() != Qt::Key_Back) || key->isAutoRepeat()) return false;
      // Stays true until the next EndFrame; KeepAging makes sure that one comes even with no touch
      // down.
      backDown = true;
      KeepAging();
      emit backPressed();
      return true;
    }
    default: return false;
  }
}

Input::Slot* Input::Find(int id) {
  for (Slot& s : fingers)
    if (s.touch.fingerId == id) return &s;
  return nullptr;
}

void Input::Press(int id, QPointF position) {
  if (Slot* existing = Find(id); existing && !existing->releasePending) return;
  int taps = 1;
  // Pinch fingers stay out of the tap count, so turning the wheel between two taps does not
  // disturb it.
  if (id != PinchFingerA && id != PinchFingerB) {
    const double now = loop->GetClock().UnscaledTimeNow();
    const QPointF d = position - lastTapPosition;
    // Each press is compared with the one before it, whichever finger made it: three quick presses
    // close together count 1, 2, 3.
    if (lastTapTime >= 0 && now - lastTapTime <= MultiTapSeconds && std::hypot(d.x(), d.y()) <= MultiTapDistance)
      taps = lastTapCount + 1;
    lastTapTime = now;
    lastTapPosition = position;
    lastTapCount = taps;
  }
  std::erase_if(fingers, [id](const Slot& s) { return s.touch.fingerId == id; });
  Slot slot;
  slot.touch = Touch{id, position, {}, TouchPhase::Began, taps};
  slot.lastFramePosition = position;
  fingers.push_back(slot);
  Publish();
}

void Input::MoveTo(int id, QPointF position) {
  Slot* s = Find(id);
  if (!s || s->releasePending) return;
  s->touch.position = position;
  // Measured from where the frame began, not from the last event: moves from 10 to 14 and then to
  // 20 within one frame give 10.
  s->touch.deltaPosition = position - s->lastFramePosition;
  // A touch that moves in its first frame keeps Began, so that readers do not miss its start.
  if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
  Publish();
}

void Input::Release(int id, QPointF position, TouchPhase phase) {
  Slot* s = Find(id);
  if (!s || s->releasePending || s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled) return;
  s->touch.position = position;
  s->touch.deltaPosition = position - s->lastFramePosition;
  // A touch that began in this very frame shows Began first and ends in the next frame.
  if (s->touch.phase == TouchPhase::Began) {
    s->releasePending = true;
    s->pendingEnd = phase;
  } else {
    s->touch.phase = phase;
  }
  Publish();
}

void Input::WheelPinch(QPointF centre, double factor) {
  // The first wheel event puts both fingers down; later ones only move them, until EndFrame finds
  // the wheel idle.
  if (!wheelPinching) {
    wheelPinching = true;
    wheelSpread = WheelPinchSpread;
    Press(PinchFingerA, centre - QPointF(wheelSpread, 0));
    Press(PinchFingerB, centre + QPointF(wheelSpread, 0));
  }
  wheelIdle = 0;
  if (const double next = wheelSpread * factor; next > 2000 || next < 8) {
    // Spread too far (or too close), the pretend hand starts again from the usual spread, so
    // that turning the wheel on keeps pinching: the move below still goes the wheel's way.
    wheelSpread = WheelPinchSpread;
    // Both positions are set together, so the jump back to the usual spread does not show up in
    // deltaPosition.
    for (const auto& [id, side] : {std::pair{PinchFingerA, -1.0}, std::pair{PinchFingerB, 1.0}})
      if (Slot* s = Find(id)) s->touch.position = s->lastFramePosition = centre + QPointF(side * wheelSpread, 0);
  }
  wheelSpread *= factor;
  MoveTo(PinchFingerA, centre - QPointF(wheelSpread, 0));
  MoveTo(PinchFingerB, centre + QPointF(wheelSpread, 0));
}

bool Input::EndFrame(double dt) {
  // Ended touches have been shown for a frame and go now. This has to come before the loop below,
  // which gives pending releases their end phase; the other way round they would be erased unseen.
  std::erase_if(fingers, [](const Slot& s) {
    return !s.releasePending && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled);
  });
  for (Slot& s : fingers) {
    s.lastFramePosition = s.touch.position;
    s.touch.deltaPosition = {};
    if (s.releasePending) {
      s.releasePending = false;
      s.touch.phase = s.pendingEnd;
    } else if (s.touch.phase == TouchPhase::Began || s.touch.phase == TouchPhase::Moved) {
      s.touch.phase = TouchPhase::Stationary;
    }
  }
  if (wheelPinching) {
    // WheelPinch sets this back to 0 on every event, so only an unbroken pause lifts the fingers.
    wheelIdle += dt;
    if (wheelIdle >= WheelPinchIdleSeconds) {
      wheelPinching = false;
      // Released after the phases were moved on, so the end is there to be read in the coming
      // frame.
      if (Slot* a = Find(PinchFingerA)) Release(PinchFingerA, a->touch.position);
      if (Slot* b = Find(PinchFingerB)) Release(PinchFingerB, b->touch.position);
    }
  }
  backDown = false;
  Publish();
  // Until this line `aging` is still true, so the Publish calls above cannot add a second ticker.
  // Fingers merely resting need no further steps: the ticker may stop, and the next event starts
  // it again.
  aging = wheelPinching || std::any_of(fingers.begin(), fingers.end(), [](const Slot& s) {
            return s.releasePending || s.touch.phase != TouchPhase::Stationary;
          });
  return aging;
}

void Input::KeepAging() {
  if (aging) return;
  aging = true;
  loop->AddTicker(this, [this](double, double unscaledDt) { return EndFrame(unscaledDt); });
}

void Input::Publish() {
  // Rebuilt whole on each change, in the order the fingers went down, so an index may mean another
  // finger once one has left; fingerId stays the same.
  touches.clear();
  for (const Slot& s : fingers) touches.push_back(s.touch);
  KeepAging();
}

}  // namespace engine::ui

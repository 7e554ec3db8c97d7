#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <vector>

class QWindow;

namespace engine {
class FrameLoop;
}

namespace engine::ui {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  QPointF position;       // in window coordinates (logical pixels)
  QPointF deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

// The pointer and key state of the current frame, read by components in Update: touches with
// their phases (a mouse is one finger), the back key, and a pinch for desktop users and tests
// (Ctrl + wheel and a trackpad's pinch make two fingers move apart or together around the cursor).
// Events change the state as they arrive; the end of every frame retires ended touches and
// turns Began and Moved into Stationary, so every phase is seen for one whole frame. An event
// asks the loop for frames until that is done; touches held still cost none. On a Qt Quick window
// it also brings the keyboard moves between controls (FocusKeys).
class Input : public QObject {
  Q_OBJECT

 public:
  // Watches `window` (may be null: tests feed events through Inject) and ages the state on `loop`.
  explicit Input(FrameLoop& loop, QWindow* window = nullptr, QObject* parent = nullptr);
  ~Input() override;

  static Input* Instance();

  int TouchCount() const { return int(touches.size()); }
  Touch GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches; }
  // True during the frame in which the back key (Escape, or Back on a phone) went down.
  bool BackKeyDown() const { return backDown; }
  bool TouchSupported() const { return true; }
  // How many taps in a row the latest press made (2 for the second tap of a double tap).
  int LastTapCount() const { return lastTapCount; }

  // Taps closer than this in time (frame clock) and space count as one multi-tap.
  static constexpr double MultiTapSeconds = 0.3;
  static constexpr double MultiTapDistance = 40;
  // A pinch made with the wheel ends after this long without wheel turns.
  static constexpr double WheelPinchIdleSeconds = 0.2;
  static constexpr double WheelPinchSpread = 60;

  // Hands one event to the state as if it came from the window; true when it was used.
  bool Inject(QEvent* event);

 signals:
  void backPressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Slot {
    Touch touch;
    bool releasePending = false;
    TouchPhase pendingEnd = TouchPhase::Ended;
    QPointF lastFramePosition;
  };

  void Press(int id, QPointF position);
  void MoveTo(int id, QPointF position);
  void Release(int id, QPointF position, TouchPhase phase = TouchPhase::Ended);
  // Spreads the pretend pinch's fingers around `centre` by `factor`.
  void WheelPinch(QPointF centre, double factor);
  // Ages the state; true while a later frame has more to age.
  bool EndFrame(double dt);
  void KeepAging();
  Slot* Find(int id);
  void Publish();

  FrameLoop* loop;
  QPointer<QWindow> window;
  std::vector<Slot> fingers;
  std::vector<Touch> touches;
  bool backDown = false;
  bool aging = false;
  double lastTapTime = -1;
  QPointF lastTapPosition;
  int lastTapCount = 0;
  bool mouseDown = false;
  double wheelIdle = 0;
  bool wheelPinching = false;
  double wheelSpread = WheelPinchSpread;
};

}  // namespace engine::ui

#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <vector>

class QQuickItem;

namespace engine {
class FrameLoop;
}

namespace engine::ui {

// An animation of one or more float values on the frame clock: an item's position, opacity or scale,
// any float property, or a custom setter. A tween starts playing at once, frees itself when it ends
// (hold it as a QPointer<Tween>), and stops by itself when its target is destroyed.
class Tween : public QObject {
  Q_OBJECT

 public:
  enum class Loop { Restart, Yoyo };
  enum class Time { Scaled, Unscaled };
  enum class Kill { Stay, Complete };
  static constexpr int Forever = -1;

  static Tween* Move(QQuickItem* target, QPointF to, double duration);
  static Tween* MoveX(QQuickItem* target, double to, double duration);
  static Tween* MoveY(QQuickItem* target, double to, double duration);
  static Tween* Fade(QQuickItem* target, double to, double duration);
  static Tween* Scale(QQuickItem* target, double to, double duration);
  // A float (qreal) Q_PROPERTY of any object.
  static Tween* Property(QObject* target, const char* name, double to, double duration);
  // A value from `from` to `to` handed to `setter`; it stops when `target` is destroyed.
  static Tween* Custom(QObject* target, double from, double to, double duration, std::function<void(double)> setter);

  // Every tween playing on `target`: stopped, left where they are (or jumped to their end).
  static int KillTweensOf(QObject* target, Kill mode = Kill::Stay);

  Tween* SetEase(QEasingCurve::Type ease);
  // Reads the duration given at creation as a speed in units per second over the longest track
  // (pixels per second for a move).
  Tween* SetSpeedBased();
  // `count` plays in all, Forever for endless; Yoyo plays every second leg backwards.
  Tween* SetLoops(int count, Loop type = Loop::Restart);
  Tween* SetTime(Time time);
  Tween* OnComplete(std::function<void()> callback);

  // A paused tween asks for no frames: the loop may rest until it is resumed.
  void Pause() { paused = true; }
  void Resume();
  void Stop(Kill mode = Kill::Stay);

  bool IsPlaying() const { return alive && !paused; }
  bool IsPaused() const { return paused; }
  double Duration() const;
  double Elapsed() const { return elapsed; }
  QObject* Target() const { return target; }

 signals:
  // The tween reached its end (not emitted when it was stopped or lost its target).
  void completed();

 private:
  struct Track {
    double from;
    double to;
    std::function<void(double)> set;
  };

  Tween(QObject* target, std::vector<Track> tracks, double duration);
  void StartTicking();
  bool Tick(double dt, double unscaledDt);
  void Apply(double progress);
  void Finish(bool reachedEnd);

  QPointer<QObject> target;
  std::vector<Track> tracks;
  double duration;
  bool speedBased = false;
  double elapsed = 0;
  int loops = 1;
  int loopsDone = 0;
  Loop loopType = Loop::Restart;
  Time time = Time::Scaled;
  QEasingCurve curve{QEasingCurve::Linear};
  bool paused = false;
  bool ticking = false;  // its ticker is on the loop
  bool alive = true;
  std::function<void()> onComplete;
};

}  // namespace engine::ui

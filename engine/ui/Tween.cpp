/*
 * Animates values on the frame loop. A factory reads the start value, wraps the setter so that it
 * does nothing once the target is gone, and constructs a Tween, which enters the shared Playing()
 * list and puts a ticker on the current loop. Each Tick adds the frame's time, closes the legs
 * that have ended and lets Apply write the eased values. Each ending on the loop goes through
 * Finish, which takes the tween off the list and schedules its deletion.
 */
#include "engine/ui/Tween.h"

#include <QQuickItem>
#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace engine::ui {
namespace {

// Paused tweens stay in this list, so KillTweensOf reaches them as well.
std::vector<QPointer<Tween>>& Playing() {
  static std::vector<QPointer<Tween>> playing;
  return playing;
}

template <class Setter>
std::function<void(double)> Guarded(QObject* target, Setter setter) {
  // Checked at each call, because the setter of one track may destroy the target before the next
  // track is written.
  QPointer<QObject> guard(target);
  return [guard, setter](double v) {
    if (guard) setter(guard.data(), v);
  };
}

}  // namespace

Tween::Tween(QObject* tweenTarget, std::vector<Track> trackList, double seconds)
    : target(tweenTarget), tracks(std::move(trackList)), duration(std::max(0.0, seconds)) {
  Playing().emplace_back(this);
  FrameLoop* loop = FrameLoop::Current();
  if (!loop) {
    Log::Warning(QStringLiteral("a tween was started without a frame loop; it jumps to its end"));
    Apply(1);
    alive = false;
    // Deletion is deferred because the factory still returns this pointer and the caller may chain
    // setters on it. With alive false, KillTweensOf skips the entry left in Playing().
    deleteLater();
    return;
  }
  // Owned by the loop that plays it, so an endless tween goes with the loop instead of outliving it.
  setParent(loop);
  StartTicking();
}

void Tween::StartTicking() {
  auto* loop = qobject_cast<FrameLoop*>(parent());
  // Pause followed by Resume within one frame finds the old ticker still on the loop; adding a
  // second one would advance the tween twice per frame.
  if (!loop || ticking) return;
  ticking = true;
  loop->AddTicker(this, [this](double dt, double unscaled) {
    // Tick's result tells the loop whether to keep the ticker, and ticking mirrors it so that
    // Resume knows when a new one is needed.
    ticking = Tick(dt, unscaled);
    return ticking;
  });
}

void Tween::Resume() {
  paused = false;
  if (alive) StartTicking();
}

Tween* Tween::Move(QQuickItem* item, QPointF to, double seconds) {
  if (!item) return nullptr;
  return new Tween(item,
                   {{item->x(), to.x(), Guarded(item, [](QObject* o, double v) { static_cast<QQuickItem*>(o)->setX(v); })},
                    {item->y(), to.y(), Guarded(item, [](QObject* o, double v) { static_cast<QQuickItem*>(o)->setY(v); })}},
                   seconds);
}

Tween* Tween::MoveX(QQuickItem* item, double to, double seconds) {
  if (!item) return nullptr;
  return new Tween(item, {{item->x(), to, Guarded(item, [](QObject* o, double v) { static_cast<QQuickItem*>(o)->setX(v); })}},
                   seconds);
}

Tween* Tween::MoveY(QQuickItem* item, double to, double seconds) {
  if (!item) return nullptr;
  return new Tween(item, {{item->y(), to, Guarded(item, [](QObject* o, double v) { static_cast<QQuickItem*>(o)->setY(v); })}},
                   seconds);
}

Tween* Tween::Fade(QQuickItem* item, double to, double seconds) {
  if (!item) return nullptr;
  return new Tween(item,
                   {{item->opacity(), to, Guarded(item, [](QObject* o, double v) { static_cast<QQuickItem*>(o)->setOpacity(v); })}},
                   seconds);
}

Tween* Tween::Scale(QQuickItem* item, double to, double seconds) {
  if (!item) return nullptr;
  return new Tween(item,
                   {{item->scale(), to, Guarded(item, [](QObject* o, double v) { static_cast<QQuickItem*>(o)->setScale(v); })}},
                   seconds);
}

Tween* Tween::Property(QObject* object, const char* name, double to, double seconds) {
  if (!object) return nullptr;
  bool ok = false;
  const double from = object->property(name).toDouble(&ok);
  if (!ok) {
    Log::Warning(QStringLiteral("cannot tween \"%1\" of %2: not a number property")
                     .arg(QString::fromLatin1(name), QString::fromLatin1(object->metaObject()->className())));
    return nullptr;
  }
  // A copy of the name, since the setter runs long after the caller's buffer may be gone.
  const QByteArray key(name);
  return new Tween(object, {{from, to, Guarded(object, [key](QObject* o, double v) { o->setProperty(key.constData(), v); })}},
                   seconds);
}

Tween* Tween::Custom(QObject* object, double from, double to, double seconds, std::function<void(double)> setter) {
  if (!object || !setter) return nullptr;
  QPointer<QObject> guard(object);
  return new Tween(object, {{from, to, [guard, setter](double v) {
                               if (guard) setter(v);
                             }}},
                   seconds);
}

int Tween::KillTweensOf(QObject* object, Kill mode) {
  int killed = 0;
  // Stopping may complete a tween whose callback starts another one: work on a snapshot.
  const auto snapshot = Playing();
  for (const QPointer<Tween>& t : snapshot) {
    if (t && t->alive && t->target == object) {
      t->Stop(mode);
      ++killed;
    }
  }
  return killed;
}

Tween* Tween::SetEase(QEasingCurve::Type ease) {
  curve = QEasingCurve(ease);
  return this;
}

Tween* Tween::SetSpeedBased() {
  speedBased = true;
  return this;
}

Tween* Tween::SetLoops(int count, Loop type) {
  // A count of 0 is taken as one play.
  loops = count == 0 ? 1 : count;
  loopType = type;
  return this;
}

Tween* Tween::SetTime(Time mode) {
  time = mode;
  return this;
}

Tween* Tween::OnComplete(std::function<void()> callback) {
  onComplete = std::move(callback);
  return this;
}

// In speed mode the stored duration is units per second, so the length is distance divided by
// speed. Two tracks count as x and y: a move from (0, 0) to (30, 40) at 100 covers 50 and lasts
// 0.5 seconds. Otherwise the longest track decides. A speed of 0 gives length 0.
double Tween::Duration() const {
  if (!speedBased) return duration;
  double distance = 0;
  if (tracks.size() == 2)
    distance = std::hypot(tracks[0].to - tracks[0].from, tracks[1].to - tracks[1].from);
  else
    for (const Track& t : tracks) distance = std::max(distance, std::abs(t.to - t.from));
  return duration > 0 ? distance / duration : 0;
}

void Tween::Stop(Kill mode) {
  if (!alive) return;
  // Jumps to the `to` values even when a Yoyo tween is on a backward leg. The completion callback
  // does not run.
  if (mode == Kill::Complete) Apply(1);
  Finish(false);
}

bool Tween::Tick(double dt, double unscaledDt) {
  if (!alive) return false;
  if (!target) {
    Finish(false);
    return false;
  }
  if (paused) return false;  // off the loop until Resume
  elapsed += time == Time::Unscaled ? unscaledDt : dt;
  const double length = Duration();
  // One long frame may span several legs, and the overshoot carries over: with length 1 and
  // elapsed 2.25, an endless tween closes two legs and goes on at 0.25 of the third.
  while (alive && elapsed >= length) {
    // Odd legs of a Yoyo run back to the start, so an even number of loops ends on the `from`
    // values.
    const bool backwards = loopType == Loop::Yoyo && loopsDone % 2 == 1;
    Apply(backwards ? 0 : 1);
    if (!alive) return false;  // a watcher of the end value stopped it: stopped, not completed
    ++loopsDone;
    if (loops != Forever && loopsDone >= loops) {
      Finish(true);
      return false;
    }
    elapsed -= length;
    // Subtracting a zero length would never end the while loop, so one leg is closed per tick;
    // three counted legs of zero length take three ticks.
    if (length <= 0) elapsed = 0;
    if (length <= 0) return true;  // a zero-length endless tween flips once per frame
  }
  if (!alive) return false;
  const double t = length > 0 ? elapsed / length : 1;
  const bool backwards = loopType == Loop::Yoyo && loopsDone % 2 == 1;
  Apply(backwards ? 1 - t : t);
  return true;
}

void Tween::Apply(double progress) {
  // Only the progress is clamped, not the eased result, so a curve that overshoots, such as
  // OutBack, may pass `to` on the way.
  const double eased = curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
  for (const Track& t : tracks) t.set(t.from + (t.to - t.from) * eased);
}

void Tween::Finish(bool reachedEnd) {
  // Cleared before the signal and callback run, so a Stop or KillTweensOf made from them leaves
  // this tween alone.
  alive = false;
  std::erase_if(Playing(), [this](const QPointer<Tween>& t) { return !t || t == this; });
  if (reachedEnd) {
    auto callback = std::move(onComplete);
    emit completed();
    if (callback) callback();
  }
  // Not a plain delete: Finish can run inside the ticker, which still writes `ticking` on this
  // object after Tick returns.
  deleteLater();
}

}  // namespace engine::ui

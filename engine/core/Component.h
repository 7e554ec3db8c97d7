#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

class QQuickItem;

namespace engine {

class FrameLoop;

// The base of every behaviour the frame loop steps: Awake when created (for objects declared in
// QML, once their settings are applied), OnEnable/OnDisable as it becomes active or inactive, Start
// once before its first Update, Update every frame while active, OnDestroy when destroyed.
// A component is active while it is enabled and every ancestor is: a visible item, an enabled
// component. Destroy() is deferred to the end of the frame; the component's routines stop at once.
class Component : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ANONYMOUS
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(bool enabled READ IsEnabled WRITE SetEnabled NOTIFY enabledChanged)

 public:
  using RoutineId = quint64;

  explicit Component(QObject* parent = nullptr);
  ~Component() override;

  // Awake and OnEnable now, for a component made in C++. Objects that are not woken by then
  // wake at the start of the next frame.
  void Wake();
  Q_INVOKABLE void Destroy();
  // Destroys `object` and every component under it at the end of the frame.
  static void DestroyObject(QObject* object);

  bool IsDestroyed() const { return state == State::Dead || destroyRequested; }
  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;
  // The nearest item this component belongs to, or nullptr.
  QQuickItem* HostItem() const;

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  FrameLoop* Loop() const { return loop; }

 signals:
  void enabledChanged();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A persistent singleton's second copy answers false: it is destroyed without ever waking.
  virtual bool ClaimInstance() { return true; }

  void classBegin() override {}
  void componentComplete() override { Wake(); }

 private:
  friend class FrameLoop;
  enum class State { New, Awake, Dead };

  void StepFrame();
  void RunDestroyCallbacks();
  void PruneRoutines();

  FrameLoop* loop;
  size_t loopSlot = 0;  // its place in the loop's component list, so removal needs no search
  State state = State::New;
  bool enabled = true;
  bool wasActive = false;
  bool started = false;
  bool destroyRequested = false;
  RoutineId nextRoutineId = 1;
  std::vector<std::pair<RoutineId, Routine>> routines;
};

}  // namespace engine

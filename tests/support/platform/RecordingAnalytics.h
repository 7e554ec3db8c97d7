#pragma once

#include <QStringList>

#include "engine/platform/AnalyticsSdk.h"

namespace engine::platform {

// The test double: answers the check with `status` at once and keeps every event accepted.
class RecordingAnalytics : public AnalyticsSdk {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    ++checks;
    ready = status == DependencyStatus::Available;
    if (done) done(status);
  }
  bool LogEvent(const QString& name) override {
    if (!ready) return false;
    events.append(name);
    return true;
  }
  DependencyStatus status = DependencyStatus::Available;
  QStringList events;
  int checks = 0;

 private:
  bool ready = false;
};

}  // namespace engine::platform

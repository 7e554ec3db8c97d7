#pragma once

#include <QString>
#include <functional>

namespace engine::platform {

enum class DependencyStatus { Available, UnavailableOther };

// The analytics service: a dependency check that runs off the GUI thread and reports once, then
// parameterless named events. Events logged before the check reported Available are refused.
class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  // `done` runs on the GUI thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual bool LogEvent(const QString& name) = 0;
};

}  // namespace engine::platform

/*
 * Sends named events to an injected analytics service or, without one, to a local one created on
 * first use. Nothing is sent until the dependency check begun by Start has succeeded.
 */
#include "app/core/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/LocalAnalytics.h"

namespace app {

void AnalyticsManager::UseSdk(engine::platform::AnalyticsSdk* sdk) {
  external = sdk;
  // The new service has not been checked yet: events are dropped until Start runs again and
  // succeeds.
  ready = false;
}

engine::platform::AnalyticsSdk* AnalyticsManager::Sdk() {
  if (external) return external;
  if (!standIn) standIn = std::make_unique<engine::platform::LocalAnalytics>(engine::DataFolder::Path());
  return standIn.get();
}

void AnalyticsManager::Start() {
  engine::platform::AnalyticsSdk* sdk = Sdk();
  sdk->CheckAndFixDependencies([sdk](engine::platform::DependencyStatus status) {
    // A service swapped meanwhile (tests) must not be marked ready by the old one's answer.
    if (sdk != Sdk()) return;
    if (status == engine::platform::DependencyStatus::Available) {
      ready = true;
      return;
    }
    engine::Log::Error(QStringLiteral("Could not resolve all analytics dependencies: %1").arg(int(status)));
  });
}

void AnalyticsManager::LogEvent(const QString& eventName) {
  if (!ready) return;
  // The console line is written only if the service reports the event as logged.
  if (Sdk()->LogEvent(eventName)) engine::Log::Info(eventName);
}

}  // namespace app

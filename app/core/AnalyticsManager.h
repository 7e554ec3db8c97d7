#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <atomic>
#include <memory>

#include "engine/core/PersistentSingleton.h"
#include "engine/platform/AnalyticsSdk.h"

namespace app {

// Parameterless analytics events over the analytics service. The service is asked to check its
// dependencies when the manager starts; events logged before it reported ready, or after it
// failed, are dropped silently.
class AnalyticsManager : public PLUMVALE_PERSISTENT_SINGLETON(AnalyticsManager) {
  Q_OBJECT
  QML_ELEMENT

 public:
  static inline const QString ImageStartedEvent = QStringLiteral("image_started");
  static inline const QString ImageFinishedEvent = QStringLiteral("image_finished");
  static inline const QString ImageSharedEvent = QStringLiteral("image_shared");
  static inline const QString SignedUp = QStringLiteral("signedup");
  static inline const QString LoggedIn = QStringLiteral("loggedin");

  using PersistentSingleton::PersistentSingleton;

  // The service to use instead of the local stand-in (tests); it must outlive its use. Null
  // returns to the stand-in. Resets the ready flag.
  static void UseSdk(engine::platform::AnalyticsSdk* sdk);
  static bool IsReady() { return ready.load(); }
  // Sends `eventName` and writes it to the console when the service is ready; otherwise nothing.
  static void LogEvent(const QString& eventName);
  Q_INVOKABLE void logEvent(const QString& eventName) { LogEvent(eventName); }

 protected:
  void Start() override;

 private:
  static engine::platform::AnalyticsSdk* Sdk();

  static inline std::atomic<bool> ready{false};
  static inline engine::platform::AnalyticsSdk* external = nullptr;
  static inline std::unique_ptr<engine::platform::AnalyticsSdk> standIn;
};

}  // namespace app

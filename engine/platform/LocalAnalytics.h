#pragma once

#include <QObject>
#include <QString>
#include <atomic>

#include "engine/platform/AnalyticsSdk.h"

namespace engine::platform {

// The analytics stand-in: no network. The check (on a worker thread) makes sure the log folder is
// writable; events are appended to "analytics.log" in that folder, one "time name" line each.
class LocalAnalytics : public QObject, public AnalyticsSdk {
  Q_OBJECT

 public:
  explicit LocalAnalytics(QString dataFolder, QObject* parent = nullptr);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  bool LogEvent(const QString& name) override;
  QString LogPath() const;
  bool IsReady() const { return ready.load(); }

 private:
  QString folder;
  std::atomic<bool> ready{false};
};

}  // namespace engine::platform

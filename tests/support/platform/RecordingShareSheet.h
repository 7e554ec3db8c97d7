#pragma once

#include <vector>

#include "engine/platform/ShareSheet.h"

namespace engine::platform {

// The test double: keeps every request; the test answers the pending ones.
class RecordingShareSheet : public ShareSheet {
 public:
  void Share(const ShareRequest& request, std::function<void(PlatformResult)> done) override {
    requests.push_back(request);
    pending.push_back(std::move(done));
  }
  const std::vector<ShareRequest>& Requests() const { return requests; }
  // Answers the oldest unanswered request; false when none waits.
  bool Answer(const PlatformResult& result) {
    if (pending.empty()) return false;
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    if (done) done(result);
    return true;
  }

 private:
  std::vector<ShareRequest> requests;
  std::vector<std::function<void(PlatformResult)>> pending;
};

}  // namespace engine::platform

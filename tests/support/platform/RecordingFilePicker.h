#pragma once

#include <vector>

#include "engine/platform/FilePicker.h"

namespace engine::platform {

// The test double: keeps every request and answers each at once with `answer`.
class RecordingFilePicker : public FilePicker {
 public:
  void Pick(const FilePickRequest& request, std::function<void(FilePickResult)> done) override {
    requests.push_back(request);
    if (done) done(answer);
  }
  const std::vector<FilePickRequest>& Requests() const { return requests; }
  FilePickResult answer = FilePickResult::Cancelled();

 private:
  std::vector<FilePickRequest> requests;
};

}  // namespace engine::platform

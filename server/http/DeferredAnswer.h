#pragma once

#include "server/http/ApiResponse.h"

#include <functional>
#include <optional>

namespace server {

// An answer a route gives once work done elsewhere has finished (a password checked on the
// password pool): the route returns ApiResponse::Later(answer) at once, so the server's thread
// goes on with other requests, and calls Send on the server's thread when the answer is ready.
class DeferredAnswer {
 public:
  void Send(ApiResponse response);
  // Where the answer goes, set by the frontend; an answer sent before is delivered at once.
  void OnSend(std::function<void(ApiResponse)> deliver);

 private:
  std::function<void(ApiResponse)> deliver;
  std::optional<ApiResponse> early;
};

}  // namespace server

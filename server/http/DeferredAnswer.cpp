#include "server/http/DeferredAnswer.h"

namespace server {

void DeferredAnswer::Send(ApiResponse response) {
  if (deliver) {
    // Delivered once: a second Send has nowhere to go.
    auto to = std::exchange(deliver, nullptr);
    to(std::move(response));
  } else {
    early = std::move(response);
  }
}

void DeferredAnswer::OnSend(std::function<void(ApiResponse)> to) {
  if (early) {
    ApiResponse response = std::move(*early);
    early.reset();
    to(std::move(response));
    return;
  }
  deliver = std::move(to);
}

}  // namespace server

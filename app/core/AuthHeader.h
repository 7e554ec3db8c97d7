#pragma once

#include <QString>

namespace engine {
class WebRequest;
}

namespace app {

// The one place a request is made to act for the signed-in user: every backend call that needs an
// account (settings, photo, follows, publishing, challenge entries, votes) goes through Apply.
class AuthHeader {
 public:
  // Sends "Authorization: Token <token>" with `request`; nothing with an empty token.
  static void Apply(engine::WebRequest& request, const QString& token);
};

}  // namespace app

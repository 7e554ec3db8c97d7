#include "app/core/AuthHeader.h"

#include "engine/net/WebRequest.h"

namespace app {

void AuthHeader::Apply(engine::WebRequest& request, const QString& token) {
  // No header at all rather than "Token " alone: the backend then answers as for anyone.
  if (token.isEmpty()) return;
  request.SetHeader("Authorization", "Token " + token.toUtf8());
}

}  // namespace app

#include "server/http/BodyBudget.h"

namespace server {

bool BodyBudget::Reserve(qint64 bytes) {
  if (bytes > limit - held) return false;
  held += bytes;
  return true;
}

}  // namespace server

#include "server/accounts/PasswordPool.h"

#include <QThread>

#include <algorithm>

namespace server {

PasswordPool::PasswordPool(int threads) {
  // Each hash holds 64 MB while it runs; a quarter of the cores, two to four threads, leave the
  // rest to requests.
  if (threads <= 0) threads = std::clamp(QThread::idealThreadCount() / 4, 2, 4);
  pool.setMaxThreadCount(threads);
  pool.setObjectName(QStringLiteral("password-pool"));
}

void PasswordPool::Drain() {
  pool.clear();
  pool.waitForDone();
}

}  // namespace server

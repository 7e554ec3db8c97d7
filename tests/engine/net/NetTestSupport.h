#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "engine/io/DataFolder.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/ScriptedHttpServer.h"

namespace engine::nettest {

// Spins the event loop until `done` holds or `timeoutMs` passes; returns whether it held.
inline bool SpinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::usleep(200);
  }
  return true;
}

inline bool Finish(WebRequest& request, int timeoutMs = 5000) {
  return SpinUntil([&] { return request.IsDone(); }, timeoutMs);
}

// Every test of the network layer shares one data folder, which holds the response cache.
class NetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir folder;
    DataFolder::SetOverride(folder.path());
  }
  ScriptedHttpServer server;
};

}  // namespace engine::nettest

// Runs every GoogleTest of a test program inside a QGuiApplication, so tests may use
// images, fonts, the network stack and Qt Quick on the offscreen platform.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

namespace {

// Qt's worker threads (thread pools, the network thread, the D-Bus thread) are told to stop when
// the application and Qt's statics go, but the system thread may still be winding down when the
// process exits. The leak checker stops every thread at exit, and a thread vanishing under it
// crashes the checker. Registered first, this runs after every static Qt destroys and before the
// leak check: it waits, briefly, until this is the only thread left.
void WaitForWorkerThreadsToExit() {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + seconds(3);
  while (steady_clock::now() < deadline) {
    std::error_code error;
    const std::filesystem::directory_iterator tasks("/proc/self/task", error);
    if (error || std::distance(tasks, std::filesystem::directory_iterator{}) <= 1) return;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::atexit(WaitForWorkerThreadsToExit);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

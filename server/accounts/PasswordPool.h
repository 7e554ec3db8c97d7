#pragma once

#include <QObject>
#include <QThreadPool>

#include <type_traits>

namespace server {

// A few threads of their own for password hashing, which takes tens of milliseconds each time, so
// no serving thread waits for it. One per server, shared by its serving threads. The number of
// threads bounds the memory and cores the hashes take at once; further hashes wait their turn.
class PasswordPool {
 public:
  // `threads` 0: a few, from the number of cores.
  explicit PasswordPool(int threads);
  ~PasswordPool() { Drain(); }
  PasswordPool(const PasswordPool&) = delete;
  PasswordPool& operator=(const PasswordPool&) = delete;

  int Threads() const { return pool.maxThreadCount(); }
  // Drops the hashes not yet started and waits for those under way; the results of those are
  // posted to their receivers as usual. Called before any receiver goes.
  void Drain();

  // Runs `work` on one of the pool's threads, then `done` with its result on the thread of
  // `receiver` (dropped when the receiver is deleted before it runs). `work` must touch nothing that belongs to a
  // serving thread. The receiver must live until Drain.
  template <class Work, class Done>
  void Run(QObject* receiver, Work work, Done done) {
    pool.start([receiver, work = std::move(work), done = std::move(done)]() mutable {
      auto result = work();
      QMetaObject::invokeMethod(
          receiver, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); },
          Qt::QueuedConnection);
    });
  }

 private:
  QThreadPool pool;
};

}  // namespace server

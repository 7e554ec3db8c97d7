#pragma once

#include <QObject>
#include <QThreadPool>

#include <type_traits>

namespace server {

// A few threads of their own for password hashing, which takes tens of milliseconds each time, so
// the server's thread never waits for it. The number of threads bounds the memory and cores the
// hashes take at once; further hashes wait their turn.
class PasswordPool : public QObject {
  Q_OBJECT

 public:
  // `threads` 0: a few, from the number of cores.
  explicit PasswordPool(int threads, QObject* parent = nullptr);
  // Drops the hashes not yet started and waits for those under way; no result is delivered.
  ~PasswordPool() override;

  int Threads() const { return pool.maxThreadCount(); }

  // Runs `work` on one of the pool's threads, then `done` with its result on this object's thread.
  // `work` must touch nothing that belongs to the server's thread.
  template <class Work, class Done>
  void Run(Work work, Done done) {
    pool.start([this, work = std::move(work), done = std::move(done)]() mutable {
      auto result = work();
      QMetaObject::invokeMethod(
          this, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); },
          Qt::QueuedConnection);
    });
  }

 private:
  QThreadPool pool;
};

}  // namespace server

#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <map>

namespace server {

// A version number per cache tag, shared by every thread of one server: a write behind a tag
// bumps its number, and each thread's ResponseCache serves an entry only while the number it was
// built under is current, so a write on one thread is seen by the next read on any other.
class CacheVersions {
 public:
  // The counter of `tag`, made on first use; it stays where it is for this object's life, so a
  // cache may keep the reference and read it without a lock.
  const std::atomic<quint64>& Of(const QString& tag);
  // Bumped by a change to anything behind any tag (a whole seeding, a change on another instance
  // that named no tag).
  const std::atomic<quint64>& All() const { return all; }

  void Bump(const QString& tag);
  void BumpAll() { all.fetch_add(1, std::memory_order_acq_rel); }

 private:
  std::atomic<quint64>& Counter(const QString& tag);

  std::mutex lock;
  std::map<QString, std::atomic<quint64>> counters;
  std::atomic<quint64> all{0};
};

}  // namespace server

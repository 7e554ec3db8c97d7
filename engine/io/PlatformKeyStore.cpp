#include "engine/io/PlatformKeyStore.h"

#ifdef PLUMVALE_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>
#endif

namespace engine {
namespace {

#ifdef PLUMVALE_HAVE_KEYCHAIN
// A key store that waits for the user (an unlock prompt nobody answers) must not stall start-up.
constexpr int kWaitMs = 5000;

// Runs a job to its end. Some back ends finish inside start(), so the loop only runs when the job
// is still going.
bool RunJob(QKeychain::Job& job) {
  job.setAutoDelete(false);
  bool finished = false;
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
  job.start();
  if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return finished;
}
#endif

}  // namespace

PlatformKeyStore::Answer PlatformKeyStore::Read(const QString& service, const QString& key) {
  Answer answer;
#ifdef PLUMVALE_HAVE_KEYCHAIN
  QKeychain::ReadPasswordJob job(service);
  job.setKey(key);
  if (!RunJob(job)) {
    answer.error = QStringLiteral("the key store did not answer");
    return answer;
  }
  if (job.error() == QKeychain::NoError) {
    answer.kind = Answer::Kind::Found;
    answer.data = job.binaryData();
  } else if (job.error() == QKeychain::EntryNotFound) {
    answer.kind = Answer::Kind::NotFound;
  } else {
    answer.error = job.errorString();
  }
#else
  Q_UNUSED(service);
  Q_UNUSED(key);
  answer.error = QStringLiteral("built without a key store");
#endif
  return answer;
}

std::optional<QString> PlatformKeyStore::Write(const QString& service, const QString& key,
                                               const QByteArray& data) {
#ifdef PLUMVALE_HAVE_KEYCHAIN
  QKeychain::WritePasswordJob job(service);
  job.setKey(key);
  job.setBinaryData(data);
  if (!RunJob(job)) return QStringLiteral("the key store did not answer");
  if (job.error() != QKeychain::NoError) return job.errorString();
  return std::nullopt;
#else
  Q_UNUSED(service);
  Q_UNUSED(key);
  Q_UNUSED(data);
  return QStringLiteral("built without a key store");
#endif
}

}  // namespace engine

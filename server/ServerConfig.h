#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>

namespace server {

// Where the first catalogue comes from when the database is empty.
enum class SeedSource {
  SampleContent,  // the content library's sample catalogue (a generated set where it is not built)
  Generated,      // a small generated set, sized by seedPicturesPerCategory and seedImageSize
  None,
};

// How much of the community media (music, tutorial videos, banners) the first start generates:
// Full for real use; Quick (one-second tunes, tiny videos) for tests under sanitizers; None
// writes no media files at all.
enum class MediaSeed { Full, Quick, None };

// When a fresh start seeds what comes after the catalogue (users, gallery, challenges, media,
// house adverts): before Start returns, or on a thread of its own once the catalogue is served,
// so a first start answers the catalogue within a second and the rest fills in meanwhile.
enum class SeedTiming { BeforeServing, CatalogueFirst };

// Work factor of password hashing. Minimal exists for tests under sanitizers only; the command
// line offers no way to choose it.
enum class PasswordCost { Interactive, Moderate, Minimal };

// Failed sign-ins allowed before attempts are refused with 429 (see SignInThrottle). Five
// mistakes in a quarter of an hour cost a person who forgot a password one minute; a guesser gets
// about ten guesses per name in half an hour. Twenty failures a minute from one address leave room
// for a household behind one router and stop a guesser going through many names.
struct SignInLimits {
  int perName = 5;
  std::chrono::seconds nameWindow{15 * 60};
  std::chrono::seconds firstLock{60};  // doubled by each further failure, up to nameWindow
  int perAddress = 20;
  std::chrono::seconds addressWindow{60};
};

// Everything the service is started with.
struct ServerConfig {
  QString host = QStringLiteral("127.0.0.1");
  quint16 port = 8000;                // 0 picks a free port
  bool fallbackToFreePort = false;    // when `port` is taken, listen on a free one instead
  QString dataDir;                    // holds the database, media/ and outbox/
  QString database;                   // empty: plumvale.sqlite3 in dataDir; or a postgresql:// URL
  QString publicUrl;                  // base of absolute links; empty: http://host:port
  QString mediaDir;                   // uploads and sample media; empty: media/ in dataDir
  // Proxies in front of the service (nginx): requests from them are counted against the limits
  // and likes of the client address they send in X-Real-IP, not their own.
  QList<QHostAddress> trustedProxies;

  QString appVersion;                 // answered by the version check; empty: this build's version
  QString upgradeType = QStringLiteral("soft");

  SeedSource seedSource = SeedSource::SampleContent;
  int seedPicturesPerCategory = 0;    // 0: the source's own choice
  int seedImageSize = 0;              // edge in pixels of generated pictures; 0: the default
  MediaSeed seedMedia = MediaSeed::Full;
  SeedTiming seedTiming = SeedTiming::BeforeServing;
  // The sample catalogue made at build time (plumvale-content catalogue DIR), imported when it
  // was made with the options asked for; empty: CatalogueSeeder::DefaultPreparedFolder().
  QString preparedCatalogue;

  // Threads that serve requests, each with a database connection of its own; 0: one per core.
  int threads = 0;
  PasswordCost passwordCost = PasswordCost::Interactive;
  int passwordThreads = 0;            // threads that hash passwords; 0: a few, from the cores
  qint64 maxBodyBytes = 25LL * 1024 * 1024;
  // Connections. A request's head (from its first byte, or from the connection for the first
  // request) must arrive within headerTimeout: phones send it in one packet, so ten seconds
  // leave room for a poor network and none for a client that trickles it. A body may pause for
  // bodyTimeout (radio hand-overs stall a few seconds); a kept-alive connection closes after
  // idleTimeout without a request, enough for a client's next request on the same screen.
  std::chrono::milliseconds headerTimeout{10'000};
  std::chrono::milliseconds bodyTimeout{30'000};
  std::chrono::milliseconds idleTimeout{60'000};
  // Bytes of bodies still arriving, over all connections (the first 64 KB of each not counted):
  // the HTTP layer holds a body in memory about twice until it is complete. 64 MB hold two
  // uploads of the largest size at once, or some twenty artworks of a few megabytes; past it an
  // upload is answered 503 with Retry-After.
  qint64 maxPendingBodyBytes = 64LL * 1024 * 1024;
  // Length of the kernel's queue of connections not yet taken (capped by net.core.somaxconn).
  int listenBacklog = 4096;
  qint64 maxPhotoBytes = 20LL * 1024 * 1024;
  int maxPhotoEdge = 4096;
  int passwordResetHours = 24;
  SignInLimits signInLimits;
  // Upload files that no row names are removed at start once they are this old.
  std::chrono::seconds orphanMinAge{60};

  // With SeedTiming::CatalogueFirst, runs on the seeding thread once the background seeding is
  // over (finished, failed or stopped); for benchmarks and tests that wait for it.
  std::function<void()> seedingFinished;

  // Milliseconds on a steady scale for the sign-in limits; empty: the system's steady clock.
  // Tests set a clock of their own, so no test waits for a limit to pass.
  std::function<qint64()> clockMs;
};

}  // namespace server

// A first start of the embedded server as the app makes it (catalogue first, the users, gallery,
// challenges, media and house adverts seeded on a thread of their own meanwhile), on an empty data
// folder. A client asks what the app asks at its start, one request after the other over fresh
// connections: reads (categories, house adverts, the gallery's first page) and writes (a
// picture's view count, a sign-up). Every answer's time is kept by whether seeding was still
// going on, and the process's resident memory is read before the start, once the service
// answers, as seeding ends and two seconds later.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "server/EmbeddedServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One request over a fresh connection, read to its end; false when the exchange failed.
bool Exchange(quint16 port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size());
  char buffer[16384];
  ssize_t got = 0;
  bool answered = false;
  while (ok && (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0) answered = true;
  ::close(fd);
  return ok && answered && got == 0;
}

std::string Get(const std::string& path) {
  return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

std::string PostJson(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: application/json\r\n"
                          "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct Latencies {
  std::vector<double> ms;
  int failed = 0;
  double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
  double Percentile(double p) const {
    if (ms.empty()) return 0;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, size_t(p * double(sorted.size())))];
  }
  int Over(double limit) const { return int(std::count_if(ms.begin(), ms.end(), [limit](double v) { return v > limit; })); }
};

struct Phase {
  Latencies reads;
  Latencies writes;
};

void Print(const char* what, const Latencies& l) {
  std::printf("    %-7s %5zu answers, worst %8.1f ms, p99 %7.1f ms, over 50 ms: %d, failed: %d\n", what, l.ms.size(), l.Max(),
              l.Percentile(0.99), l.Over(50), l.failed);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const bool quick = application.arguments().contains(QStringLiteral("--quick"));
  QTemporaryDir data;
  std::atomic<bool> seeding{true};
  std::atomic<double> rssAtEnd{0};
  server::ServerConfig config;
  config.dataDir = data.path();
  config.seedTiming = server::SeedTiming::CatalogueFirst;
  config.threads = 2;
  config.seedMedia = quick ? server::MediaSeed::Quick : server::MediaSeed::Full;
  config.passwordCost = server::PasswordCost::Minimal;
  config.seedingFinished = [&] {
    rssAtEnd = ResidentMb();
    seeding = false;
  };
  const double rssBefore = ResidentMb();
  server::EmbeddedServer backend(config);
  QString error;
  const Clock::time_point started = Clock::now();
  if (!backend.Start(&error)) {
    std::fprintf(stderr, "bench-seeding: the server did not start: %s\n", qPrintable(error));
    return 1;
  }
  const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  const double rssServing = ResidentMb();
  const quint16 port = backend.Port();

  Phase during;
  Phase after;
  double seedingMs = 0;
  double rssLater = 0;
  int signUps = 0;
  auto ask = [&](Latencies& into, const std::string& request) {
    const Clock::time_point t0 = Clock::now();
    const bool ok = Exchange(port, request);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (ok) into.ms.push_back(ms);
    else ++into.failed;
  };
  Clock::time_point ended{};
  while (true) {
    const bool now = seeding;
    if (!now && ended == Clock::time_point{}) {
      ended = Clock::now();
      seedingMs = std::chrono::duration<double, std::milli>(ended - started).count() - startMs;
    }
    if (!now && Clock::now() - ended > std::chrono::seconds(2)) break;
    Phase& phase = now ? during : after;
    ask(phase.reads, Get("/api/resources/categories/"));
    ask(phase.reads, Get("/api/ads/"));
    ask(phase.reads, Get("/api/galleries/images/small/?page_size=10"));
    ask(phase.writes, Get("/api/resources/image/view/1/"));
    const std::string n = std::to_string(++signUps);
    ask(phase.writes, PostJson("/api/accounts/register/", R"({"username":"early_)" + n +
                                                              R"(","password":"a long secret 7","email":"early)" + n +
                                                              R"(@example.org"})"));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  rssLater = ResidentMb();

  std::printf("\nFirst start of the embedded server, %s media, %s:\n", quick ? "quick" : "full",
              "seeding in the background");
  std::printf("  started (catalogue served) in %.0f ms; background seeding took %.0f ms more\n", startMs, seedingMs);
  std::printf("  answers while seeding:\n");
  Print("reads", during.reads);
  Print("writes", during.writes);
  std::printf("  answers in the 2 s after it:\n");
  Print("reads", after.reads);
  Print("writes", after.writes);
  std::printf("  resident memory: before start %.0f MB, serving %.0f MB, seeding over %.0f MB, 2 s later %.0f MB"
              " (seeding keeps %.0f MB over serving)\n",
              rssBefore, rssServing, rssAtEnd.load(), rssLater, rssLater - rssServing);
  return 0;
}

// A challenge's page as a person scrolls through it: the real "Main Menu" scene in a window,
// against the embedded server, with 200 entries more than the seeded ones sent in beforehand by
// one user. The entry grid is scrolled to its end a few rows a frame (its pages of 10 arriving on
// the way) and back to the top; every frame's cost is read from the frame loop's own timing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "app/accounts/VornUserManager.h"
#include "app/challenges/VornChallengesManager.h"
#include "app/core/VornGameManager.h"
#include "bench/app/support/BenchApp.h"
#include "engine/gfx/Texture.h"

namespace {

using bench::FrameSamples;
using bench::LoopBudgetMs;

// Each entry goes up as its own upload and is waited for before the next, so this number sets most
// of the untimed preparation as well as the length of the scroll.
constexpr int ExtraEntries = 200;

// Deriving from FrameSamples lets a Figures be handed straight to the harness as the place to
// record frames, while the run's outcome travels with the samples.
struct Figures : FrameSamples {
  int entries = 0;
  int pages = 0;
  bool complete = false;
  // Points at string literals only, so nothing owns or frees it.
  const char* failed = "";
};

class ChallengeRun {
 public:
  ChallengeRun() : harness("bench-challenge-list", Options()) {}

  // Static because the constructor calls it to build the harness, before any member exists.
  static bench::BenchApp::Options Options() {
    bench::BenchApp::Options options;
    options.server = bench::BenchApp::SmallServer(2, 256);
    return options;
  }

  // The limit counts for one wait, not for the whole run. Without `into` the frames pass
  // unrecorded, which keeps preparation out of the figures.
  bool Until(const std::function<bool()>& done, Figures* into = nullptr, int limitMs = 120000) {
    return harness.Until(done, into, limitMs);
  }
  QQuickItem* Item(const QString& name) const { return harness.Named(name); }
  QObject* Object(const QString& name) const { return harness.Named<QObject>(name); }

  // Signs a fresh user in and sends `count` entries to the running challenge.
  bool SendEntries(int count, app::Challenge& running) {
    auto* users = app::VornUserManager::Instance();
    auto* challenges = app::VornChallengesManager::Instance();
    auto* selection = app::VornGameManager::Instance();
    if (!users || !challenges || !selection) return false;
    app::RegistrationUser registration{QStringLiteral("scroller"), QStringLiteral("a long secret 7"),
                                       QStringLiteral("scroller@example.org")};
    users->GetUser().UpdateRegistrationUser(registration);
    std::optional<app::VornResponseStatus> status;
    // Any answer ends this wait, whatever its status; IsSignedIn after the sign-in decides whether
    // the account is usable.
    users->RegisterUser([&](app::VornResponseStatus s, const QString&, const QString&) { status = s; });
    if (!Until([&] { return status.has_value(); })) return false;
    app::User user;
    user.username = registration.username;
    user.password = registration.password;
    users->GetUser().UpdateCurrentUser(user);
    // Without the reset the next wait would end at once on the registration's answer.
    status.reset();
    users->SignInUser([&](app::VornResponseStatus s, const QString&, const QString&) { status = s; });
    if (!Until([&] { return status.has_value(); }) || !users->IsSignedIn()) return false;

    std::optional<bool> ok;
    challenges->DownloadPagedChallengeInfo(app::ChallengeType::active, app::Ordering::position,
                                           app::VornChallengesManager::Page::first, 10, [&](bool b) { ok = b; });
    if (!Until([&] { return ok.has_value(); }) || !*ok) return false;
    // Of the first 10 active challenges, the last one that has an end is taken.
    for (const app::Challenge& c : challenges->GetChallenges().challenge.results)
      if (!c.EndsNever()) running = c;
    ok.reset();
    // The selection below needs a picture of this challenge, so one that has no entries yet ends
    // the preparation here.
    challenges->GetServerImagesForChallenge(10, app::VornChallengesManager::Page::first, app::Ordering::rating,
                                            QString::number(running.id), [&](bool b) { ok = b; });
    if (!Until([&] { return ok.has_value(); }) || !*ok || challenges->GetImages().results.empty()) return false;
    // The submit call takes only a picture and a callback, so the challenge is chosen through this
    // shared selection beforehand.
    selection->currentlySelectedChallenge = running;
    selection->currentlySelectedChallengePicture = challenges->GetImages().results.front();
    for (int i = 0; i < count; ++i) {
      QImage art(256, 256, QImage::Format_RGBA8888);
      // 37 and 360 share no factor, so hues repeat only after 360 entries and all 200 differ:
      // entry 1 has hue 37, entry 10 has 370 % 360 = 10.
      art.fill(QColor::fromHsv((i * 37) % 360, 160, 230));
      ok.reset();
      challenges->SubmitImageToChallenge(engine::Texture(art), [&](bool b) { ok = b; });
      if (!Until([&] { return ok.has_value(); }) || !*ok) return false;
    }
    return true;
  }

  bool Run(Figures& f) {
    // The scene is not up when LoadScene returns, so the run waits for both the manager and the
    // page item before using either.
    harness.scenes->LoadScene(QStringLiteral("Main Menu"));
    if (!Until([&] { return app::VornChallengesManager::Instance() && Item(QStringLiteral("challengesPage")); }))
      return false;
    app::Challenge running;
    if (!SendEntries(ExtraEntries, running)) return Fail(f, "sending the entries");
    auto* screens = engine::ui::UIScreenManager::Instance();
    app::VornGameManager::Instance()->currentlySelectedChallenge = running;
    screens->Show(QStringLiteral("ChallengesTab"), QStringLiteral("Main"), engine::ui::Animation::Instant);
    screens->Show(QStringLiteral("EnterChallengeUI"), QStringLiteral("Menu"), engine::ui::Animation::Instant);
    QObject* page = Object(QStringLiteral("enterChallengeUI"));
    QQuickItem* grid = Item(QStringLiteral("entryGrid"));
    if (!page || !grid) return Fail(f, "finding the entry grid");
    // No Figures is passed, so opening the page and loading its first entries stay out of the
    // scroll's samples.
    if (!Until([&] { return page->property("count").toInt() > 0 && !page->property("previousReqSent").toBool(); }))
      return Fail(f, "the first page");
    const int total = app::VornChallengesManager::Instance()->GetImages().count;
    f.entries = total;
    // Down a few rows a second's worth at a time until every page is in and the end is reached,
    // then back up to the top.
    auto atEnd = [&] { return grid->property("atYEnd").toBool(); };
    // The condition does the scrolling itself: each check that does not finish moves the grid on
    // by 24. The count is tested along with the end because the grid also reaches its end whenever
    // the next page has yet to arrive.
    if (!Until(
            [&] {
              const bool all = page->property("count").toInt() >= total;
              if (all && atEnd()) return true;
              grid->setProperty("contentY", grid->property("contentY").toReal() + 24.0);
              return false;
            },
            &f))
      return Fail(f, "scrolling down");
    // Upward steps are twice as long and stop at 0: from 30 the next position is max(0, -18) = 0,
    // and the check after that finishes. Both directions record into the same samples.
    if (!Until(
            [&] {
              const qreal y = grid->property("contentY").toReal();
              if (y <= 0) return true;
              grid->setProperty("contentY", std::max<qreal>(0, y - 48.0));
              return false;
            },
            &f))
      return Fail(f, "scrolling up");
    // Rounds up, so a part-filled last page counts: 203 entries give 212 / 10 = 21 pages.
    f.pages = (total + 9) / 10;
    return true;
  }

  // Returns false so that a caller can name the step and leave in one statement.
  static bool Fail(Figures& f, const char* step) {
    f.failed = step;
    return false;
  }

  bench::BenchApp harness;
};

// Outlives the benchmark function, so main can still print the figures once the runs are over.
Figures& Result() {
  static Figures figures;
  return figures;
}

void BM_ScrollAChallengesEntries(benchmark::State& state) {
  Figures& f = Result();
  for (auto _ : state) {
    ChallengeRun run;
    // Clears the samples and the failed step, so with repetitions the figures are those of the
    // latest run alone.
    f = {};
    f.complete = run.Run(f);
  }
  if (!f.complete) state.SkipWithError((std::string("the entry grid did not scroll through: ") + f.failed).c_str());
  state.counters["entries"] = f.entries;
  state.counters["frames"] = double(f.loopMs.size());
  state.counters["loop_ms_max"] = FrameSamples::Max(f.loopMs);
  state.counters["loop_ms_p99"] = FrameSamples::Percentile(f.loopMs, 0.99);
  state.counters["loop_ms_mean"] = FrameSamples::Mean(f.loopMs);
  state.counters["frame_ms_p99"] = FrameSamples::Percentile(f.wholeMs, 0.99);
}
// The reported time covers start-up, sign-in and uploads too; the counters hold the cost of
// scrolling.
BENCHMARK(BM_ScrollAChallengesEntries)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintRatios() {
  const Figures& f = Result();
  // Also covers a benchmark that was filtered out, since `complete` starts as false.
  if (!f.complete) return;
  std::printf("\nEntry grid of %d entries scrolled down and up, %zu frames (pages of 10 on the way):\n", f.entries,
              f.loopMs.size());
  std::printf("  loop cost per frame: max %.3f ms = %.2f x the %.0f ms budget; p99 %.3f ms = %.2f x; mean %.3f ms\n",
              FrameSamples::Max(f.loopMs), FrameSamples::Max(f.loopMs) / LoopBudgetMs, LoopBudgetMs, FrameSamples::Percentile(f.loopMs, 0.99),
              FrameSamples::Percentile(f.loopMs, 0.99) / LoopBudgetMs, FrameSamples::Mean(f.loopMs));
  std::printf("  whole frame (loop, events, render): p99 %.3f ms, max %.3f ms\n", FrameSamples::Percentile(f.wholeMs, 0.99),
              FrameSamples::Max(f.wholeMs));
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QGuiApplication, which picks its platform plugin when constructed. A platform
  // already set in the environment is kept, so the run can be watched in a real window.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  return 0;
}

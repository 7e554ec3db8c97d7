#include "app/ads/VornInternalAdsUI.h"

#include "engine/core/FrameLoop.h"
#include "engine/ui/Input.h"

#include "app/ads/VornInternalAdsCell.h"
#include "app/ads/VornInternalAdsManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/ScrollRef.h"

namespace app {

namespace {

VornInternalAdsUI*& Strip() {
  static VornInternalAdsUI* strip = nullptr;
  return strip;
}

}  // namespace

VornInternalAdsUI::VornInternalAdsUI(QObject* parent) : engine::Component(parent) {}

VornInternalAdsUI::~VornInternalAdsUI() {
  if (Strip() == this) Strip() = nullptr;
}

VornInternalAdsUI* VornInternalAdsUI::Current() { return Strip(); }

void VornInternalAdsUI::Awake() { Strip() = this; }

void VornInternalAdsUI::OnDestroy() {
  if (Strip() == this) Strip() = nullptr;
  StopTween();
}

void VornInternalAdsUI::Start() { StartRoutine(ShowHeldAdsSoon()); }

engine::Routine VornInternalAdsUI::ShowHeldAdsSoon() {
  co_await engine::Seconds{FirstBuildSeconds};
  // Adverts that arrived meanwhile are in the strip already: building again would fetch every
  // banner a second time and start the scrolling over.
  if (!built) MakeAndShowAds();
}

QList<VornInternalAdsCell*> VornInternalAdsUI::Cells() const {
  QList<VornInternalAdsCell*> alive;
  for (const auto& cell : cells)
    if (cell && !cell->IsDestroyed()) alive.append(cell);
  return alive;
}

void VornInternalAdsUI::MakeAndShowAds() {
  for (const auto& cell : cells) {
    if (!cell) continue;
    // Gone at the end of the frame; a picture arriving before then counts for no build.
    cell->banerFetched = nullptr;
    engine::ui::Discard(cell->HostItem());
  }
  cells.clear();
  // A new build scrolls once all of its own banners are there.
  StopRoutine(tweening);
  StopTween();
  built = true;
  totalBannerCount = 0;
  bannerFetchedCount = 0;
  VornInternalAdsManager* manager = VornInternalAdsManager::Instance();
  if (!manager || !cellTemplate || !cellParent) {
    emit bannersChanged();
    return;
  }
  for (AdTypes type : {AdTypes::topAndroid, AdTypes::topInner}) {
    const std::vector<Ad>* group = manager->GetAdsWithName(type);
    if (!group) continue;
    totalBannerCount += int(group->size());
    for (const Ad& ad : *group) {
      auto made = engine::ui::Instantiate<VornInternalAdsCell>(*cellTemplate, *cellParent);
      if (!made) {
        engine::Log::Error(QStringLiteral("house adverts: the banner template made no banner: %1").arg(made.error));
        continue;
      }
      VornInternalAdsCell* cell = made.object;
      cell->banerFetched = [strip = QPointer<VornInternalAdsUI>(this)] {
        if (strip) strip->BannerFetched();
      };
      cell->InitAd(ad);
      cells.append(cell);
    }
  }
  emit bannersChanged();
}

void VornInternalAdsUI::BannerFetched() {
  ++bannerFetchedCount;
  emit bannersChanged();
  if (bannerFetchedCount == totalBannerCount) StartAnimation();
}

void VornInternalAdsUI::StartAnimation() {
  StopRoutine(tweening);
  tweening = StartRoutine(StartTweening());
}

engine::Routine VornInternalAdsUI::StartTweening() {
  co_await engine::Seconds{TweenDelaySeconds};
  StopTween();
  tween = Sweep(1.0, engine::ui::Tween::Forever);
}

void VornInternalAdsUI::BannerTouched() {
  if (tween) tween->Pause();
  isBannerTouched = true;
  StopRoutine(coolDown);
  coolDown = StartRoutine(CoolDownAfterTouch());
}

engine::Routine VornInternalAdsUI::CoolDownAfterTouch() {
  co_await engine::Seconds{TouchPauseSeconds};
  CoolDownBannerTouch();
}

void VornInternalAdsUI::CoolDownBannerTouch() {
  isBannerTouched = false;
  StopTween();
  tween = Sweep(FartherEnd(), 1);
  if (tween) tween->OnComplete([strip = QPointer<VornInternalAdsUI>(this)] {
    if (strip) strip->OnComplete();
  });
}

void VornInternalAdsUI::OnComplete() {
  StopTween();
  tween = Sweep(FartherEnd(), engine::ui::Tween::Forever);
}

void VornInternalAdsUI::OnEnable() {
  // Coming into sight counts as a touch: the strip moves again for a while.
  NoteActivity();
  if (tween && !isBannerTouched) tween->Resume();
}

void VornInternalAdsUI::Update() {
  const engine::ui::Input* input = engine::ui::Input::Instance();
  if (input && input->TouchCount() > 0) {
    const bool wasResting = resting;
    NoteActivity();
    if (wasResting && tween && !isBannerTouched && IsActiveAndEnabled()) tween->Resume();
  } else if (!resting && tween && Loop()->GetClock().Time() - lastActivity >= RestAfterSeconds) {
    resting = true;
    tween->Pause();
  }
}

void VornInternalAdsUI::NoteActivity() {
  resting = false;
  lastActivity = Loop() ? Loop()->GetClock().Time() : 0;
}

void VornInternalAdsUI::OnDisable() {
  // Nobody sees it move: frames are not asked for.
  if (tween) tween->Pause();
}

void VornInternalAdsUI::StopTween() {
  if (tween) tween->Stop();
  tween = nullptr;
}

double VornInternalAdsUI::FartherEnd() const {
  return engine::ui::ScrollRef(rect).HorizontalPosition() <= 0.5 ? 1.0 : 0.0;
}

engine::ui::Tween* VornInternalAdsUI::Sweep(double to, int loops) {
  const engine::ui::ScrollRef strip(rect);
  // Banners that all fit have nowhere to go, and a tween would keep asking for frames.
  if (!strip.CanScrollHorizontally()) return nullptr;
  const double from = strip.HorizontalPosition();
  // Standing at the end it is asked to go to, it goes back instead.
  if (qFuzzyCompare(from + 1, to + 1)) to = 1 - to;
  engine::ui::Tween* sweep = engine::ui::Tween::Custom(
      rect, from, to, speed, [strip](double position) { strip.SetHorizontalPosition(position); });
  if (!sweep) return nullptr;
  sweep->SetSpeedBased()->SetEase(QEasingCurve::Linear)->SetLoops(loops, engine::ui::Tween::Loop::Yoyo);
  // A new sweep starts the count towards rest again.
  NoteActivity();
  if (!IsActiveAndEnabled()) sweep->Pause();
  return sweep;
}

}  // namespace app

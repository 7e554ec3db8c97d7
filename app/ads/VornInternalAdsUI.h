#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

#include "engine/core/Component.h"
#include "engine/ui/Tween.h"

namespace app {

class VornInternalAdsCell;

// The main menu's strip of house adverts: the "Top_Android" banners, then the "Top_Inner_Link"
// ones, scrolling slowly back and forth by themselves once every banner has arrived. A touch
// stops the strip; five seconds after the last touch it sweeps on to the end farther from where
// it stands and goes back and forth again. Out of sight it stands still.
class VornInternalAdsUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/ads/VornInternalAdsCell.h")
  // The strip: a horizontal scroll view.
  Q_PROPERTY(QQuickItem* rect MEMBER rect)
  // A banner, and where its copies go (inside the strip's content).
  Q_PROPERTY(QQmlComponent* cellTemplate MEMBER cellTemplate)
  Q_PROPERTY(QQuickItem* cellParent MEMBER cellParent)
  // Normalised strip positions per second: a full sweep takes 25 seconds.
  Q_PROPERTY(double speed MEMBER speed)
  Q_PROPERTY(int totalBannerCount READ TotalBannerCount NOTIFY bannersChanged)
  Q_PROPERTY(int bannerFetchedCount READ BannerFetchedCount NOTIFY bannersChanged)

 public:
  static constexpr double FirstBuildSeconds = 1.0;
  static constexpr double TweenDelaySeconds = 1.0;
  static constexpr double TouchPauseSeconds = 5.0;
  // With no touch anywhere for this long the strip rests where it is, so that an untouched menu
  // draws no frames; the next touch sets it going again.
  static constexpr double RestAfterSeconds = 60.0;

  explicit VornInternalAdsUI(QObject* parent = nullptr);
  ~VornInternalAdsUI() override;

  // The strip of the main menu on screen now, if any.
  static VornInternalAdsUI* Current();

  // Empties the strip and fills it afresh from the adverts the manager holds. A second after the
  // strip is made it shows those held then, unless adverts have arrived and filled it meanwhile.
  Q_INVOKABLE void MakeAndShowAds();
  // A banner's image has arrived; the last one starts the scrolling.
  void BannerFetched();
  Q_INVOKABLE void StartAnimation();
  // Bound to touches on the strip and its banners.
  Q_INVOKABLE void BannerTouched();
  void CoolDownBannerTouch();
  void OnComplete();

  int TotalBannerCount() const { return totalBannerCount; }
  int BannerFetchedCount() const { return bannerFetchedCount; }
  bool IsBannerTouched() const { return isBannerTouched; }
  bool IsResting() const { return resting; }
  // The scrolling tween, or none.
  engine::ui::Tween* CurrentTween() const { return tween; }
  // The banners of the current build still in the strip.
  QList<VornInternalAdsCell*> Cells() const;

 signals:
  void bannersChanged();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowHeldAdsSoon();
  engine::Routine StartTweening();
  engine::Routine CoolDownAfterTouch();
  void StopTween();
  // Touched or shown: the count towards rest starts again.
  void NoteActivity();
  // A linear sweep of the strip from where it is towards `to`, `loops` legs long, each leg of
  // a yoyo going back over the one before.
  engine::ui::Tween* Sweep(double to, int loops);
  // From the current position towards the farther end: 1 from the left half, 0 from the right.
  double FartherEnd() const;

  QPointer<QQuickItem> rect;
  QPointer<QQmlComponent> cellTemplate;
  QPointer<QQuickItem> cellParent;
  double speed = 0.04;
  QPointer<engine::ui::Tween> tween;
  int totalBannerCount = 0;
  int bannerFetchedCount = 0;
  bool isBannerTouched = false;
  bool resting = false;
  double lastActivity = 0;  // frame clock
  bool built = false;
  QList<QPointer<VornInternalAdsCell>> cells;
  RoutineId tweening = 0;
  RoutineId coolDown = 0;
};

}  // namespace app

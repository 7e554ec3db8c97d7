#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

#include "app/community/ListRequestGuard.h"
#include "app/core/SystemEventCannon.h"
#include "engine/core/Component.h"
#include "engine/ui/ToggleGroup.h"

namespace app {

// The gallery tab: a row of heading toggles above the long list of published artworks, popular
// or recent, paged as the user scrolls past half of it. Closing the wall reloads the tab last
// shown, since the wall replaced the shared list.
class VornGalleryManagerUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("engine/ui/ToggleGroup.h")
  Q_PROPERTY(QQuickItem* rect MEMBER rect)
  Q_PROPERTY(QQmlComponent* trendingButtonTemplate MEMBER trendingButtonTemplate)
  Q_PROPERTY(QQmlComponent* cellTemplate MEMBER cellTemplate)
  Q_PROPERTY(QQuickItem* loopRect MEMBER loopRect)
  Q_PROPERTY(engine::ui::ToggleGroup* tGroup MEMBER tGroup)
  Q_PROPERTY(bool lastSelectedTabIsPopular READ LastSelectedTabIsPopular NOTIFY tabChanged)
  Q_PROPERTY(bool loading READ Loading NOTIFY loadingChanged)

 public:
  static constexpr double timeOut = 10.0;
  static constexpr int pageSize = 72;

  explicit VornGalleryManagerUI(QObject* parent = nullptr);

  Q_INVOKABLE void PopulateTopChallengeHeadings();
  Q_INVOKABLE void PopulateTrendingScroll();
  Q_INVOKABLE void PopulateRecentScroll();
  Q_INVOKABLE void ScrollViewEndReached();
  // A challenge heading was chosen: its entry page, or its results once it has ended.
  void ChallengeButtonPressed(int challengeId);
  void WallGone(SystemEvents kind, const QVariant& argument);

  bool LastSelectedTabIsPopular() const { return lastSelectedTabIsPopular; }
  bool Loading() const { return guard.IsSet() || headingsLoading; }

 signals:
  void tabChanged();
  void loadingChanged();

 protected:
  void Awake() override;

 private:
  void Populate(bool popular);
  void AddChallengeHeadings();

  QPointer<QQuickItem> rect;
  QPointer<QQmlComponent> trendingButtonTemplate;
  QPointer<QQmlComponent> cellTemplate;
  QPointer<QQuickItem> loopRect;
  QPointer<engine::ui::ToggleGroup> tGroup;
  bool lastSelectedTabIsPopular = true;
  bool headingsLoading = false;
  ListRequestGuard guard{*this, timeOut, [this] { emit loadingChanged(); }};
};

}  // namespace app

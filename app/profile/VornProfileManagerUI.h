#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <vector>

#include "app/artworks/SavedImage.h"
#include "app/core/SystemEventCannon.h"
#include "engine/core/Component.h"

Q_MOC_INCLUDE("app/core/VornCheckMarkMover.h")

namespace app {

class VornCheckMarkMover;

// The user's own page ("My Work"): name, photo and four counters above a grid with two tabs, the
// artworks saved on this device (newest first) and the images published to the community
// gallery, paged `pageSize` at a time. Signed out, the page shows the saved artworks with zero
// counters, and the published tab and the settings button open the sign-in screen instead. Both
// grids are recycling views whose cells ask this page for their artwork by index.
class VornProfileManagerUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* rect MEMBER rect)
  Q_PROPERTY(QQuickItem* publishedRect MEMBER publishedRect)
  Q_PROPERTY(QObject* username MEMBER username)
  Q_PROPERTY(QQuickItem* profileImage MEMBER profileImage)
  Q_PROPERTY(QQuickItem* dummyProfileImage MEMBER dummyProfileImage)
  Q_PROPERTY(QQuickItem* loadingImage MEMBER loadingImage)
  Q_PROPERTY(QQuickItem* loader MEMBER loader)
  Q_PROPERTY(QObject* likes MEMBER likes)
  Q_PROPERTY(QObject* published MEMBER published)
  Q_PROPERTY(QObject* following MEMBER following)
  Q_PROPERTY(QObject* followers MEMBER followers)
  Q_PROPERTY(app::VornCheckMarkMover* markMover MEMBER markMover)
  Q_PROPERTY(int pageSize MEMBER pageSize)
  Q_PROPERTY(bool currentlyShowingLocalArt READ IsShowingLocalArt NOTIFY tabChanged)
  Q_PROPERTY(int savedCount READ SavedCount NOTIFY contentChanged)
  Q_PROPERTY(int publishedCount READ PublishedCount NOTIFY contentChanged)

 public:
  // Further published pages are asked at most this often while no answer frees the guard.
  static constexpr double CoolDownSeconds = 6.0;

  using Component::Component;

  // The page while it exists; cells find their artwork through it.
  static VornProfileManagerUI* Instance() { return current; }

  Q_INVOKABLE void AllArtworksPressed();
  Q_INVOKABLE void PublishedImagesPressed();
  Q_INVOKABLE void SettingsButtonPressed();
  Q_INVOKABLE void ScrollViewEndReached();
  Q_INVOKABLE void AnimatedIn();
  // The page's own sign-in button, shown while signed out.
  Q_INVOKABLE void SignInPressed();
  void UserStatusChanged(SystemEvents events, const QVariant& arg);

  // The saved artwork the local grid shows at `index`, or none.
  const SavedImage* SavedImageAt(int index) const;
  bool IsShowingLocalArt() const { return currentlyShowingLocalArt; }
  int SavedCount() const { return int(shownArtworks.size()); }
  int PublishedCount() const;

 signals:
  void tabChanged();
  void contentChanged();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildLocalTab();
  void BuildPublishedTab();
  enum class Rows { Reset, Extend };
  // The published grid as long as the gallery service's list.
  void ShowPublished(Rows rows);
  void GetAndShowUserStats();
  void RefreshPhoto();
  void SetImage();
  void ShowPlaceholderPhoto();
  void Reset();
  void SetTab(bool local);
  engine::Routine DownloadPhoto(QString address);
  engine::Routine CoolDown();

  static inline QPointer<VornProfileManagerUI> current;

  QPointer<QQuickItem> rect;
  QPointer<QQuickItem> publishedRect;
  QPointer<QObject> username;
  QPointer<QQuickItem> profileImage;
  QPointer<QQuickItem> dummyProfileImage;
  QPointer<QQuickItem> loadingImage;
  QPointer<QQuickItem> loader;
  QPointer<QObject> likes;
  QPointer<QObject> published;
  QPointer<QObject> following;
  QPointer<QObject> followers;
  QPointer<VornCheckMarkMover> markMover;
  int pageSize = 18;
  bool currentlyShowingLocalArt = true;
  bool previousRequestSent = false;
  int pageCount = 0;
  std::vector<SavedImage> shownArtworks;
  RoutineId photoDownload = 0;
  RoutineId coolDown = 0;
};

}  // namespace app

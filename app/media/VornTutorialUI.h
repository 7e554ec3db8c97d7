#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "engine/core/Component.h"
#include "engine/platform/VideoPlayer.h"

Q_MOC_INCLUDE("engine/platform/VideoPlayer.h")

namespace app {

class VornTutorialManager;

// The tutorial screen ("Tutorial"): a row of pages with dots, each page one video, played from the
// device's cache (downloaded on its first showing) as its page comes into view.
class VornTutorialUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* loadingImage MEMBER loadingImage)
  Q_PROPERTY(QQuickItem* tutorialVideoPanel MEMBER tutorialVideoPanel)
  Q_PROPERTY(engine::platform::VideoPlayer* player MEMBER player)
  Q_PROPERTY(QQuickItem* renderTexture MEMBER renderTexture)
  Q_PROPERTY(int currentPage READ CurrentPage NOTIFY pageChanged)
  Q_PROPERTY(int pageCount READ PageCount NOTIFY pagesChanged)

 public:
  static inline const QString LoadErrorText = QStringLiteral("Error Loading Video");

  using Component::Component;

  Q_INVOKABLE void PageChanged(int pgNum);
  Q_INVOKABLE void VideoPlayerPrepared(const QString& source);
  Q_INVOKABLE void StopAllVideos();
  // Bound to the screen's appearance: reloads the list, then plays the page shown.
  Q_INVOKABLE void OnAnimatedIn();
  void playThisURLInVideo(const QString& url);

  int CurrentPage() const { return page; }
  // One page per tutorial of the manager's list.
  int PageCount() const;
  Q_INVOKABLE QString NameOfPage(int pgNum) const;

 signals:
  void pageChanged();
  void pagesChanged();

 protected:
  void Awake() override;

 private:
  engine::Routine Playing(QString url);
  void ShowLoading(bool shown);
  void Follow(VornTutorialManager* tutorials);
  // The address of the tutorial on page `pgNum`; empty past the list.
  QString AddressOfPage(int pgNum) const;

  QPointer<QQuickItem> loadingImage;
  QPointer<QQuickItem> tutorialVideoPanel;
  QPointer<engine::platform::VideoPlayer> player;
  QPointer<QQuickItem> renderTexture;
  QPointer<VornTutorialManager> followed;
  int page = 0;
  QString requested;  // the address the page shown asked for
  bool open = false;
  RoutineId playing = 0;
};

}  // namespace app

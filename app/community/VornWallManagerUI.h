#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "app/community/ListRequestGuard.h"
#include "engine/core/Component.h"

namespace app {

// The wall ("Wall" of "Menu"): a full-width list of large artwork cells, by the mode its opener
// chose: one user's artworks with the one tapped first, a challenge's entries by votes with the
// one tapped first, or the artworks saved on the device. Further pages come when the list is
// scrolled to its very end. It keeps nothing between showings; hiding it tells the screens
// underneath (the gallery tab, a challenge's page or results) to reload what they list.
class VornWallManagerUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* loopRect MEMBER loopRect)
  Q_PROPERTY(QQuickItem* title MEMBER title)
  // A list request is out: the list's own spinner turns, the way back stays open.
  Q_PROPERTY(bool loading READ Loading NOTIFY loadingChanged)

 public:
  static constexpr double timeOut = 10.0;
  static constexpr int pageSize = 100;
  static constexpr int challengePageSize = 10;
  static inline const QString UserGalleryTitle = QStringLiteral("User Gallery");
  static inline const QString LocalTitle = QStringLiteral("My Work");

  explicit VornWallManagerUI(QObject* parent = nullptr);

  // The wall has been shown: its list is filled for the mode chosen by its opener.
  Q_INVOKABLE void Init();
  // The wall has finished hiding.
  Q_INVOKABLE void AnimatedOut();
  void MakeAndShowCurrentChallenge();
  // `imageID` empty: no artwork is put first.
  void MakeAndShowGallery(const QString& userId, const QString& imageID);
  Q_INVOKABLE void ScrollViewEndReached();

  bool Loading() const { return guard.IsSet(); }

 signals:
  void loadingChanged();

 private:
  // Starts a first page: false when the guard refuses.
  bool StartFirstPage(const QString& shownTitle);
  void Answered(bool ok, bool firstPage);
  int HeldCount() const;

  QPointer<QQuickItem> loopRect;
  QPointer<QQuickItem> title;
  ListRequestGuard guard{*this, timeOut, [this] { emit loadingChanged(); }};
};

}  // namespace app

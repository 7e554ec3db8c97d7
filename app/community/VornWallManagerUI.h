#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "app/community/ListRequestGuard.h"
#include "engine/core/Component.h"

namespace app {

// The wall ("Wall" of "Menu"): a full-width list of large artwork cells of one user, with the
// artwork that was tapped first, paged when the list is scrolled to its very end. It keeps
// nothing between showings; hiding it tells the gallery tab to reload its list.
class VornWallManagerUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* loopRect MEMBER loopRect)
  Q_PROPERTY(QQuickItem* title MEMBER title)

 public:
  static constexpr double timeOut = 10.0;
  static constexpr int pageSize = 100;
  static inline const QString UserGalleryTitle = QStringLiteral("User Gallery");

  explicit VornWallManagerUI(QObject* parent = nullptr);

  // The wall has been shown: its list is filled for the mode chosen by its opener.
  Q_INVOKABLE void Init();
  // The wall has finished hiding.
  Q_INVOKABLE void AnimatedOut();
  // `imageID` empty: no artwork is put first.
  void MakeAndShowGallery(const QString& userId, const QString& imageID);
  Q_INVOKABLE void ScrollViewEndReached();

 private:
  QPointer<QQuickItem> loopRect;
  QPointer<QQuickItem> title;
  ListRequestGuard guard{*this, timeOut};
};

}  // namespace app

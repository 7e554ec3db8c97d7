#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "app/community/CellPicture.h"
#include "app/community/FeaturedUserRecords.h"
#include "engine/core/Component.h"

namespace app {

// One artist of the featured row: the artist's picture and name; a tap opens the artist's wall.
class FeaturedUserCellUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* username MEMBER username)
  Q_PROPERTY(QQuickItem* img MEMBER img)
  Q_PROPERTY(QQuickItem* loadingImage MEMBER loadingImage)
  Q_PROPERTY(int userId READ UserId NOTIFY userChanged)

 public:
  explicit FeaturedUserCellUI(QObject* parent = nullptr);

  void Initialize(const FeaturedUser& featuredUser);
  Q_INVOKABLE void Clicked();

  int UserId() const { return cellUser.id; }
  FeaturedUser cellUser;

 signals:
  void userChanged();

 private:
  void GetImage();

  QPointer<QQuickItem> username;
  QPointer<QQuickItem> img;
  QPointer<QQuickItem> loadingImage;
  CellPicture picture;
};

}  // namespace app

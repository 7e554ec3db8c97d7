#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <optional>

#include "app/catalogue/ImageCategoryContainer.h"
#include "app/community/FeaturedUserRecords.h"

namespace app {

class FeaturedUserCellUI;

// The featured artists' row of the library: one cell per artist the backend features, fetched
// the first time the row is opened and placed once; a tap on a cell opens the artist's wall.
class FeaturedUserContainer : public app::ImageCategoryContainer {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("app/community/FeaturedUserCellUI.h")
  // A complete address, or one starting with "/" taken relative to the backend's base address.
  Q_PROPERTY(QString urlToHit MEMBER urlToHit)
  Q_PROPERTY(QQmlComponent* cellTemplate MEMBER cellTemplate)
  Q_PROPERTY(int cellCount READ CellCount NOTIFY progressChanged)

 public:
  explicit FeaturedUserContainer(QObject* parent = nullptr);

  void Initialize(const CategoriesResponse::Category& cat = {}) override;
  void FirstRetrieval() override;
  bool HasPage() const override { return response.has_value(); }

  int CellCount() const { return int(cells.size()); }
  const QList<QPointer<FeaturedUserCellUI>>& Cells() const { return cells; }

  std::optional<FeaturedUsers> response;

 protected:
  engine::Routine SpawnImage() override;

 private:
  engine::Routine FetchElements();

  QString urlToHit;
  QPointer<QQmlComponent> cellTemplate;
  QList<QPointer<FeaturedUserCellUI>> cells;
  RoutineId fetching = 0;
};

}  // namespace app

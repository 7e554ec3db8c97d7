#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>

#include "app/catalogue/ImageCategoryContainer.h"

namespace app {

// A special row of the library (the new pictures, the popular ones) fed from one fixed address
// instead of a category: its tab is part of the scene, and its pages are plain picture lists.
class CustomImageContainer : public app::ImageCategoryContainer {
  Q_OBJECT
  QML_ELEMENT
  // A complete address, or one starting with "/" taken relative to the backend's base address.
  // Unset: the row stays empty and asks for nothing.
  Q_PROPERTY(QString urlToHit MEMBER urlToHit)

 public:
  explicit CustomImageContainer(QObject* parent = nullptr);

  // The special rows have no category: `cat` is not used.
  void Initialize(const CategoriesResponse::Category& cat = {}) override;
  void FirstRetrieval() override;
  bool HasPage() const override { return response.has_value(); }
  QString UrlToHit() const;

  std::optional<ResourcesImagesResponse> response;

 protected:
  // As the category row's, without resizing the tab.
  void BeforeSpawn() override {}
  QString NextUrl() const override;
  bool ReadPage(const QByteArray& body, QString* error) override;
  const std::vector<CategoriesIdResponse::Image>& PagePictures() const override;

 private:
  engine::Routine FetchElements();

  QString urlToHit;
  RoutineId fetching = 0;
};

}  // namespace app

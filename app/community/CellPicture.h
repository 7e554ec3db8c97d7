#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <functional>

#include "engine/gfx/Texture.h"
#include "engine/net/WebRequest.h"

namespace app {

// One downloaded picture of a list cell (an artwork or a user's photo) in its image item, with a
// placeholder and spinner shown until it has arrived. A recycled cell must never show the
// picture of the row it showed before: every new address, and Clear(), drops the running
// download and the picture, and a failed download leaves the placeholder.
class CellPicture {
 public:
  void SetItems(QQuickItem* image, QQuickItem* placeholder, QQuickItem* spinner);

  // Downloads `url` for the row `rowId`; `round` cuts the picture to a circle (photos).
  // `finished` runs once the download is over, told whether the picture is shown.
  enum class Shape { Square, Round };
  void Load(QObject* owner, const QString& url, engine::WebRequest::Cache cache, qint32 rowId,
            Shape shape = Shape::Square, std::function<void(bool)> finished = {});
  void Clear();
  // Shows a picture at hand (an artwork saved on the device); a null one leaves the placeholder.
  void Show(const engine::Texture& picture);

  // The row whose picture is shown; 0 while none is.
  qint32 ShownId() const { return shownId; }
  const engine::Texture& Texture() const { return texture; }
  bool Loading() const { return request && !request->IsDone(); }

 private:
  void ShowPlaceholder(bool shown) const;

  QPointer<QQuickItem> image;
  QPointer<QQuickItem> placeholder;
  QPointer<QQuickItem> spinner;
  QPointer<engine::WebRequest> request;
  engine::Texture texture;
  qint32 shownId = 0;
};

}  // namespace app

/*
 * Loads one picture at a time into a list cell and switches between the picture and its
 * placeholder and spinner. Load() and Show() both begin with Clear(), which drops a running
 * download and sets shownId to 0, so an earlier answer cannot overwrite a newer picture. When the
 * download answers well, the handler stores the texture, cut round if asked, notes the row and
 * hides the placeholder. SetItems() has to come first, since the items are null until then.
 */
#include "app/community/CellPicture.h"

#include <QPainter>
#include <QPainterPath>

#include "engine/gfx/Sprite.h"
#include "engine/ui/ImageRef.h"

namespace app {

namespace {

// Cuts the largest centred circle out of the picture. The side is the shorter edge and the longer
// one is cropped equally at both ends: a 300 x 200 source gives side 200 and is drawn at x = (200
// - 300) / 2 = -50, y = 0.
engine::Texture Circle(const engine::Texture& square) {
  const QImage source = engine::Sprite::WholeTexture(square).ToImage();
  const int side = std::min(source.width(), source.height());
  QImage round(side, side, QImage::Format_ARGB32_Premultiplied);
  round.fill(Qt::transparent);
  QPainter painter(&round);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addEllipse(QRectF(0, 0, side, side));
  painter.setClipPath(path);
  painter.drawImage(QPointF((side - source.width()) / 2.0, (side - source.height()) / 2.0), source);
  // The painter has to finish before the image it paints on is handed to the texture.
  painter.end();
  return engine::Texture(round);
}

}  // namespace

void CellPicture::SetItems(QQuickItem* imageItem, QQuickItem* placeholderItem, QQuickItem* spinnerItem) {
  image = imageItem;
  placeholder = placeholderItem;
  spinner = spinnerItem;
}

void CellPicture::ShowPlaceholder(bool shown) const {
  if (placeholder) placeholder->setVisible(shown);
  if (spinner) spinner->setVisible(shown);
}

void CellPicture::Clear() {
  // Aborted without a word, and deleted later: the cell may be walking its children right now
  // (a list telling them their row is gone).
  if (request) {
    request->DetachAnswerHandler();
    request->Abort();
    request->deleteLater();
    request = nullptr;
  }
  texture = {};
  shownId = 0;
  engine::ui::ImageRef(image).SetSprite({});
  ShowPlaceholder(true);
}

void CellPicture::Show(const engine::Texture& picture) {
  // Clearing first also stops a download that would otherwise replace this picture when it
  // answers.
  Clear();
  if (picture.IsNull()) return;
  texture = picture;
  // Not a row of a list from the backend: any id but 0 says a picture is shown.
  shownId = 1;
  engine::ui::ImageRef(image).SetSprite(engine::Sprite::WholeTexture(texture));
  ShowPlaceholder(false);
}

void CellPicture::Load(QObject* owner, const QString& url, engine::WebRequest::Cache cache, qint32 rowId, Shape shape,
                       std::function<void(bool)> finished) {
  Clear();
  // With an empty address the cell stays on its placeholder, no request is made and `finished`
  // does not run.
  if (url.isEmpty()) return;
  auto* download = new engine::WebRequest(engine::WebRequest::Method::Get, QUrl(url), owner);
  download->SetCache(cache);
  download->DownloadTexture(engine::FilterMode::Bilinear);
  download->OnAnswer(owner, [this, rowId, shape, finished = std::move(finished)](engine::WebRequest& answer) {
    // Deleted later, not here, because this handler is running on the request's own call.
    answer.deleteLater();
    if (answer.StatusCode() != 200 || !answer.IsSuccess() || !answer.GetTexture()) {
      if (finished) finished(false);
      return;
    }
    texture = shape == Shape::Round ? Circle(*answer.GetTexture()) : *answer.GetTexture();
    shownId = rowId;
    engine::ui::ImageRef(image).SetSprite(engine::Sprite::WholeTexture(texture));
    ShowPlaceholder(false);
    // Runs last, so the callback can already read the new picture through Texture() and its row
    // through ShownId().
    if (finished) finished(true);
  });
  // Remembered before sending, so Clear() and Loading() know the request from the moment it is
  // under way.
  request = download;
  download->Send();
}

}  // namespace app

#include "app/catalogue/RowPageFetcher.h"

#include "app/catalogue/ImageCategoryContainer.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace app {

engine::Routine RowPageFetcher::FirstPage(QString url) {
  return Fetch(std::move(url), Kind::First);
}

engine::Routine RowPageFetcher::NextPage(QString url) {
  return Fetch(std::move(url), Kind::Next);
}

engine::Routine RowPageFetcher::Fetch(QString url, Kind kind) {
  if (url.isEmpty()) co_return;
  if (kind == Kind::First) {
    row.RestartCoolDown();
    row.ShowBusy();
  }
  row.MarkAsked(url);
  row.imagesLoaded = false;
  engine::WebRequest request(engine::WebRequest::Method::Get, QUrl(url));
  // While the server cannot be reached, the page as last seen.
  request.SetCache(engine::WebRequest::Cache::Fallback);
  request.Send();
  co_await request;
  QString error = request.ErrorText();
  if (request.IsSuccess() && row.ReadPage(request.Body(), &error)) {
    row.Enqueue(row.PagePictures());
    row.StartSpawnImage();
    co_return;
  }
  const QString name = row.catName.isEmpty() ? QStringLiteral("special row") : QStringLiteral("category ") + row.catName;
  engine::Log::Warning(QStringLiteral("%1: the page %2 did not arrive: %3").arg(name, url, error));
  if (kind == Kind::First) {
    // No buttons are coming that would hide it.
    row.HideBusy();
  } else {
    // A page lost on the way is not a page leading back: the row may ask for it again.
    row.ForgetAsked(url);
    row.PageFailed();
  }
}

}  // namespace app

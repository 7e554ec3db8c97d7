#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <functional>

#include "engine/net/WebRequest.h"

namespace app {

// The like heart of an artwork cell and the like count beside it. The cell changes the heart
// itself when it shows another artwork; such changes are swallowed, so only the user's taps
// like or unlike. A like shows the backend's count once it answers, never one made up here.
class LikeHeart {
 public:
  void SetItems(QQuickItem* heart, QQuickItem* count);
  // `pressed` runs on every change of the heart that is not the cell's own.
  void OnPressed(QObject* owner, std::function<void(bool isLiked)> pressed);

  // Shows the artwork `imageId` with its `likes`: the heart is on when it has any.
  void Show(qint32 imageId, qint32 likes);
  // Shows no artwork: the heart off and `text` as the count.
  void Clear(const QString& text = {});
  // Sets the heart without it counting as a tap.
  void SetQuietly(bool on);
  // Puts the heart back where it was before a tap that does nothing.
  void Revert(bool isLiked) { SetQuietly(!isLiked); }

  // Likes or unlikes the artwork shown, unless an earlier like of this cell is still on its way
  // (the heart goes back then). The count moves at once; once the backend answers it shows the
  // backend's count, or the one shown before when it refused, and `liked` runs on success, as
  // long as the cell still shows that artwork.
  void Send(QObject* owner, bool isLiked, std::function<void()> liked);
  void Abort();

 private:
  QPointer<QQuickItem> heart;
  QPointer<QQuickItem> count;
  QPointer<engine::WebRequest> request;
  qint32 shownId = 0;
  bool localToggle = false;
};

}  // namespace app

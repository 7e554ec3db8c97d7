/*
 * Keeps a heart toggle and its count in step with the artwork shown, and sends the user's likes.
 * Changes made by code go through SetQuietly(), which raises localToggle so that the handler from
 * OnPressed() drops that one change. Send() moves the count at once and corrects it when the
 * answer comes. shownId ties an answer to its artwork; 0 means none is shown and nothing can be
 * sent.
 */
#include "app/community/LikeHeart.h"

#include <algorithm>
#include <limits>

#include "app/community/VornGalleryManager.h"
#include "engine/ui/TextRef.h"
#include "engine/ui/ToggleRef.h"

namespace app {

using engine::ui::TextRef;
using engine::ui::ToggleRef;

void LikeHeart::SetItems(QQuickItem* heartItem, QQuickItem* countItem) {
  heart = heartItem;
  count = countItem;
}

void LikeHeart::OnPressed(QObject* owner, std::function<void(bool)> pressed) {
  ToggleRef(heart).OnValueChanged(owner, [this, pressed = std::move(pressed)](bool on) {
    if (localToggle) {
      localToggle = false;
      return;
    }
    pressed(on);
  });
}

void LikeHeart::SetQuietly(bool on) {
  const ToggleRef toggle(heart);
  // Setting the same value must not raise the flag: with no change to use it up, it would swallow
  // the user's next tap.
  if (toggle.IsOn() == on) return;
  // Raised before the toggle changes, since the handler may run inside SetOn().
  localToggle = true;
  toggle.SetOn(on);
}

void LikeHeart::Show(qint32 imageId, qint32 likes) {
  shownId = imageId;
  TextRef(count).SetPlainText(QString::number(likes));
  SetQuietly(likes > 0);
}

void LikeHeart::Clear(const QString& text) {
  shownId = 0;
  TextRef(count).SetPlainText(text);
  SetQuietly(false);
}

void LikeHeart::Send(QObject* owner, bool isLiked, std::function<void()> liked) {
  VornGalleryManager* gallery = VornGalleryManager::Instance();
  // The toggle has already flipped when this runs, so a tap that cannot be sent is undone.
  if ((request && !request->IsDone()) || !gallery || shownId == 0) return Revert(isLiked);
  const qint64 before = TextRef(count).Text().toLongLong();
  // Liking at 7 shows 8; unliking at 0 would give -1 and is held at 0. The upper limit keeps the
  // number within qint32.
  const qint64 shown = std::clamp<qint64>(before + (isLiked ? 1 : -1), 0, std::numeric_limits<qint32>::max());
  TextRef(count).SetPlainText(QString::number(shown));
  const qint32 id = shownId;
  request = gallery->SendLike(owner, id, isLiked, [this, id, before, liked = std::move(liked)](std::optional<qint32> answer) {
    // The cell may have moved on to another artwork, whose count must not be overwritten.
    if (shownId != id) return;
    // After 7 went to 8, an answer of 9 shows 9, while a refusal brings back 7.
    TextRef(count).SetPlainText(QString::number(answer.value_or(qint32(before))));
    if (answer && liked) liked();
  });
}

// Does nothing when no request is left, as the guarded pointer is null then.
void LikeHeart::Abort() { delete request.data(); }

}  // namespace app

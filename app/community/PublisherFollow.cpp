#include "app/community/PublisherFollow.h"

#include "app/accounts/VornUserManager.h"
#include "app/core/AppSettings.h"
#include "app/core/AuthHeader.h"
#include "engine/core/Log.h"

namespace app {

void PublisherFollow::SetItems(QQuickItem* followItem, QQuickItem* unfollowItem, QQuickItem* checkMarkItem) {
  follow = followItem;
  unfollow = unfollowItem;
  checkMark = checkMarkItem;
}

void PublisherFollow::Bind(QObject* cell, const QString& id, bool isOwn) {
  Unbind();
  publisherId = id;
  own = isOwn;
  if (checkMark) checkMark->setVisible(false);
  if (own) {
    if (follow) follow->setVisible(false);
    if (unfollow) unfollow->setVisible(false);
  } else {
    VornUserManager* users = VornUserManager::Instance();
    RefreshFollowedUi(users && users->IsUserFollowed(publisherId));
  }
  subscription = SystemEventCannon::AddToDelegate(
      cell, [this](SystemEvents kind, const QVariant& argument) { EventReceived(kind, argument); });
}

void PublisherFollow::Unbind() {
  if (subscription) SystemEventCannon::RemoveFromDelegate(subscription);
  subscription = 0;
}

void PublisherFollow::RefreshFollowedUi(bool isFollowing) const {
  if (follow) follow->setVisible(!isFollowing);
  if (unfollow) unfollow->setVisible(isFollowing);
  if (checkMark) checkMark->setVisible(isFollowing);
}

void PublisherFollow::EventReceived(SystemEvents kind, const QVariant& argument) const {
  if (kind != SystemEvents::userFollowersListRefreshed || own || publisherId.isEmpty()) return;
  if (!argument.isValid()) {
    VornUserManager* users = VornUserManager::Instance();
    RefreshFollowedUi(users && users->IsUserFollowed(publisherId));
    return;
  }
  if (argument.typeId() == QMetaType::QString && argument.toString() == publisherId)
    RefreshFollowedUi(choices.value(publisherId, false));
}

void PublisherFollow::AnnounceChoice(bool following) const {
  choices.insert(publisherId, following);
  RefreshFollowedUi(following);
  SystemEventCannon::FireEvent(SystemEvents::userFollowersListRefreshed, publisherId);
}

bool PublisherFollow::Send(QObject* owner, bool following, std::function<void(engine::WebRequest&)> done) {
  if (request && !request->IsDone()) return false;
  const QString address = AppSettings::Current().Resolve(QStringLiteral("/api/accounts/")) +
                          (following ? QStringLiteral("follow/") : QStringLiteral("unfollow/")) + publisherId +
                          QLatin1Char('/');
  auto* sent = new engine::WebRequest(engine::WebRequest::Method::Get, QUrl(address), owner);
  if (VornUserManager* users = VornUserManager::Instance())
    AuthHeader::Apply(*sent, users->GetUser().GetCurrentUser().token);
  // The answer says whether the user follows now: never one kept from an earlier request.
  sent->SetCache(engine::WebRequest::Cache::Off);
  engine::Log::Info(QStringLiteral("sending follow request:") + address);
  sent->OnAnswer(owner, [done = std::move(done)](engine::WebRequest& answer) {
    answer.deleteLater();
    engine::Log::Info(QStringLiteral("response of follow:%1 status code %2").arg(answer.Text()).arg(answer.StatusCode()));
    if (done) done(answer);
  });
  request = sent;
  sent->Send();
  return true;
}

}  // namespace app

/*
 * Shows on one cell whether the signed-in user follows the bound publisher, and sends follow and
 * unfollow taps to the backend. Bind takes the first state from the user manager and subscribes to
 * the event bus, and Unbind ends the subscription. Press stores the tapped choice in a map shared
 * by every instance, repaints its own items and fires an event, on which the other bound cells of
 * that publisher read the choice from the map. An accepted answer makes the user manager refresh
 * its followed list.
 */
#include "app/community/PublisherFollow.h"

#include "app/accounts/VornUserManager.h"
#include "app/core/AppSettings.h"
#include "app/core/AuthHeader.h"
#include "app/core/VornUIUtilites.h"
#include "engine/core/Log.h"

namespace app {

void PublisherFollow::SetItems(QQuickItem* followItem, QQuickItem* unfollowItem, QQuickItem* checkMarkItem) {
  follow = followItem;
  unfollow = unfollowItem;
  checkMark = checkMarkItem;
}

// Unbinding first drops the subscription of the cell's previous row; without it a rebound cell
// would handle each event twice. SetItems has to come before this, because an item that is still
// null is skipped.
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
  // Zero stands for no subscription, so unbinding twice in a row does nothing the second time.
  if (subscription) SystemEventCannon::RemoveFromDelegate(subscription);
  subscription = 0;
}

void PublisherFollow::RefreshFollowedUi(bool isFollowing) const {
  if (follow) follow->setVisible(!isFollowing);
  if (unfollow) unfollow->setVisible(isFollowing);
  if (checkMark) checkMark->setVisible(isFollowing);
}

// An event without an argument makes the cell ask the user manager again, while a string argument
// names the one publisher whose choice changed. With "42" bound, the argument "42" repaints the
// cell and "7" leaves it as it is.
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
  // The choice must be in the map before the event fires, since the other cells look it up there.
  choices.insert(publisherId, following);
  RefreshFollowedUi(following);
  SystemEventCannon::FireEvent(SystemEvents::userFollowersListRefreshed, publisherId);
}

bool PublisherFollow::IsSignedInUser(const UserInfo& user) {
  VornUserManager* users = VornUserManager::Instance();
  // The record holds its id as a number and the account as text, so 42 is compared as "42".
  return users && users->IsSignedIn() && QString::number(user.id) == users->GetUser().GetCurrentUser().user_id;
}

void PublisherFollow::Press(QObject* owner, bool following, const UserInfo& publisher) {
  VornUIUtilites* ui = VornUIUtilites::Instance();
  VornUserManager* users = VornUserManager::Instance();
  if (!users || !users->IsSignedIn()) {
    if (ui) ui->ShowSignUpInUI();
    return;
  }
  if (IsSignedInUser(publisher)) {
    if (ui) ui->ShowToast(QStringLiteral("You cant follow yourself"));
    return;
  }
  AnnounceChoice(following);
  // The answer comes after this call has returned, so the callback keeps its own copy of the name
  // instead of the reference.
  const QString username = publisher.username;
  Send(owner, following, [username, following](engine::WebRequest& answer) {
    if (answer.StatusCode() != 200 || !answer.IsSuccess()) return;
    if (VornUIUtilites* toast = VornUIUtilites::Instance())
      toast->ShowToast(username + (following ? QString() : QStringLiteral("Un")) + QStringLiteral(" Followed"));
    if (VornUserManager* manager = VornUserManager::Instance()) manager->RefreshFollowedUsers();
  });
}

bool PublisherFollow::Send(QObject* owner, bool following, std::function<void(engine::WebRequest&)> done) {
  // The pointer turns null once an answered request is deleted, so both null and done mean that a
  // new one may go out.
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

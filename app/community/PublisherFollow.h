#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <functional>

#include "app/core/SystemEventCannon.h"
#include "app/core/UserInfo.h"
#include "engine/net/WebRequest.h"

namespace app {

// The follow, unfollow and check-mark controls of a cell for the artwork's publisher, kept in
// step with every other cell of that publisher through the event bus: a tap shows the chosen
// state on all of them at once, and each reload of the followed list brings them to the
// server's state.
class PublisherFollow {
 public:
  void SetItems(QQuickItem* follow, QQuickItem* unfollow, QQuickItem* checkMark);

  // Listens for the publisher `publisherId` (decimal) while the cell is bound; `own` hides the
  // controls for the signed-in user's own artwork.
  void Bind(QObject* cell, const QString& publisherId, bool own);
  void Unbind();

  void RefreshFollowedUi(bool isFollowing) const;
  void EventReceived(SystemEvents kind, const QVariant& argument) const;
  // Shows `following` on every cell of the publisher and tells the bus; the choice stands on
  // them until the followed list is reloaded.
  void AnnounceChoice(bool following) const;
  // A tap on follow or unfollow: signed out, the sign-in screen; on the user's own artwork, a
  // toast; else the choice shows on every cell of `publisher` and is sent, and once the backend
  // took it a toast names the publisher and the followed list is reloaded.
  void Press(QObject* owner, bool following, const UserInfo& publisher);
  // Whether `user` is the signed-in user.
  static bool IsSignedInUser(const UserInfo& user);
  // Sends the follow or unfollow with the signed-in user's token, unless an earlier one of this
  // cell is still on its way (false then). `done` gets the answer.
  bool Send(QObject* owner, bool following, std::function<void(engine::WebRequest&)> done);

  bool Following() const { return unfollow && unfollow->isVisible(); }
  const QString& PublisherId() const { return publisherId; }

  // The choice of the last tap per publisher, until the followed list is reloaded.
  static void ForgetChoices() { choices.clear(); }

 private:
  QPointer<QQuickItem> follow;
  QPointer<QQuickItem> unfollow;
  QPointer<QQuickItem> checkMark;
  QPointer<engine::WebRequest> request;
  QString publisherId;
  bool own = false;
  SystemEventCannon::SubscriptionId subscription = 0;

  static inline QHash<QString, bool> choices;
};

}  // namespace app

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <functional>

#include "app/challenges/VornChallengesManager.h"
#include "engine/core/Component.h"

namespace app {

// The controller of a recycling list over a paged set of challenges or pictures: it asks for the first page
// when its screen shows and for further pages when the list is scrolled to its end, one request
// at a time (a guard cleared by the answer, by a cool-down where the screen has one, and when the
// screen starts hiding). The view calls ScrollViewEndReached when it scrolls and when its content
// grows, so a list that does not fill its view asks for the next page by itself, as long as the
// last page brought something (a page that brought nothing leaves the view's height as it was).
class PagedList : public engine::Component {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QQuickItem* loopRect MEMBER loopRect)
  Q_PROPERTY(int pageSize MEMBER pageSize)
  Q_PROPERTY(double timeOut MEMBER timeOut)
  Q_PROPERTY(bool previousReqSent READ PreviousReqSent NOTIFY requestChanged)
  // Items the list holds; -1 until a first page has answered.
  Q_PROPERTY(int count READ Count NOTIFY countChanged)

 public:
  using Page = VornChallengesManager::Page;

  Q_INVOKABLE void ScrollViewEndReached();
  Q_INVOKABLE void AnimatingOut();

  bool PreviousReqSent() const { return previousReqSent; }
  int Count() const { return count; }

 signals:
  void requestChanged();
  void countChanged();

 protected:
  enum class Busy { Show, None };
  enum class CoolDown { Restart, None };

  PagedList(int pageSize, QObject* parent);

  // Asks the service for a page and reports to `done`.
  virtual void Ask(Page page, VornChallengesManager::ReturnFunc done) = 0;
  // Items the service holds for this list.
  virtual int HeldCount() const;
  // Whether the service links a further page.
  virtual bool HasMore() const;
  // Runs after a first page that arrived.
  virtual void FirstPageArrived() {}

  // Clears the list, then asks for the first page unless a request is out.
  void FirstPage(Busy busy, CoolDown coolDown);
  void NextPage(CoolDown coolDown);
  // The cool-down further pages restart.
  CoolDown nextPageCoolDown = CoolDown::Restart;
  // Whether the busy indicator closes after a further page too.
  Busy nextPageBusy = Busy::None;

  QPointer<QQuickItem> loopRect;
  int pageSize;
  double timeOut = 10.0;

 private:
  void SetRequest(bool sent);
  void RestartCoolDown();
  engine::Routine CountDown();
  void Answered(Page page, bool ok, Busy busy);
  bool AtListEnd() const;

  bool previousReqSent = false;
  int count = -1;
  RoutineId coolDown = 0;
};

}  // namespace app

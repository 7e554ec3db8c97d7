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
// While a first page is on its way the list's own spinner turns (`loading`): the rest of the app
// stays at hand, so the person can go back or switch tabs meanwhile.
class PagedList : public engine::Component {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QQuickItem* loopRect MEMBER loopRect)
  Q_PROPERTY(int pageSize MEMBER pageSize)
  Q_PROPERTY(double timeOut MEMBER timeOut)
  Q_PROPERTY(bool previousReqSent READ PreviousReqSent NOTIFY requestChanged)
  // Items the list holds; -1 until a first page has answered.
  Q_PROPERTY(int count READ Count NOTIFY countChanged)
  Q_PROPERTY(bool loading READ Loading NOTIFY requestChanged)

 public:
  using Page = VornChallengesManager::Page;

  Q_INVOKABLE void ScrollViewEndReached();
  Q_INVOKABLE void AnimatingOut();

  bool PreviousReqSent() const { return previousReqSent; }
  bool Loading() const { return previousReqSent && busyShown; }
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
  // The wall has closed. It lists a challenge's entries in the page set this list reads too, so
  // a list of entries still shown under it loads its own again.
  virtual void WallClosed() {}
  bool ShownOnScreen() const { return loopRect && loopRect->isVisible(); }

  // Clears the list, then asks for the first page unless a request is out.
  void FirstPage(Busy busy, CoolDown coolDown);
  void NextPage(CoolDown coolDown);
  // The cool-down further pages restart.
  CoolDown nextPageCoolDown = CoolDown::Restart;

  QPointer<QQuickItem> loopRect;
  int pageSize;
  double timeOut = 10.0;

 private:
  void SetRequest(bool sent, Busy busy = Busy::None);
  void RestartCoolDown();
  engine::Routine CountDown();
  void Answered(Page page, bool ok);
  bool AtListEnd() const;

  bool previousReqSent = false;
  bool busyShown = false;
  int count = -1;
  RoutineId coolDown = 0;
};

}  // namespace app

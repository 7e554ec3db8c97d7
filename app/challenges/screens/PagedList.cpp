/*
 * Drives paging for a recycling list. FirstPage and NextPage raise the request guard and hand Ask
 * a callback; Answered lowers the guard and sizes the list from HeldCount. Subclasses supply Ask
 * and may replace the counts and hooks, whose defaults read the challenge service's image set.
 */
#include "app/challenges/screens/PagedList.h"

#include "app/core/SystemEventCannon.h"
#include "engine/ui/RecyclingListRef.h"

namespace app {

PagedList::PagedList(int pageSize, QObject* parent) : engine::Component(parent), pageSize(pageSize) {
  SystemEventCannon::AddToDelegate(this, [this](SystemEvents kind, const QVariant&) {
    if (kind == SystemEvents::wallClosed) WallClosed();
  });
}

int PagedList::HeldCount() const {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  return challenges ? int(challenges->GetImages().results.size()) : 0;
}

bool PagedList::HasMore() const {
  VornChallengesManager* challenges = VornChallengesManager::Instance();
  return challenges && !challenges->GetImages().next.isEmpty();
}

void PagedList::SetRequest(bool sent, Busy busy) {
  const bool shown = sent && busy == Busy::Show;
  // The guard and the spinner share one signal, sent only when either really changes.
  if (previousReqSent == sent && busyShown == shown) return;
  previousReqSent = sent;
  busyShown = shown;
  emit requestChanged();
}

void PagedList::RestartCoolDown() {
  // A countdown left from an earlier request would otherwise lower the guard of the new one too
  // soon.
  if (coolDown) StopRoutine(coolDown);
  coolDown = StartRoutine(CountDown());
}

engine::Routine PagedList::CountDown() {
  co_await engine::Seconds{timeOut};
  SetRequest(false);
}

void PagedList::FirstPage(Busy busy, CoolDown coolDown) {
  engine::ui::RecyclingListRef(loopRect).Clear();
  if (previousReqSent) return;
  // -1 keeps ScrollViewEndReached from asking for a further page before the first has answered.
  count = -1;
  emit countChanged();
  // Raised before Ask, because Ask may report failure at once and Answered must then find the
  // guard up to lower it.
  SetRequest(true, busy);
  if (coolDown == CoolDown::Restart) RestartCoolDown();
  QPointer<PagedList> self(this);
  Ask(Page::first, [self](bool ok) {
    if (self) self->Answered(Page::first, ok);
  });
}

void PagedList::NextPage(CoolDown coolDown) {
  // Busy defaults to None, so a further page loads without the spinner.
  SetRequest(true);
  if (coolDown == CoolDown::Restart) RestartCoolDown();
  QPointer<PagedList> self(this);
  Ask(Page::next, [self](bool ok) {
    if (self) self->Answered(Page::next, ok);
  });
}

void PagedList::Answered(Page page, bool ok) {
  SetRequest(false);
  if (!ok) {
    if (page == Page::first) {
      // A failed first page ends as an empty list, not an unanswered one; a failed further page
      // keeps the rows and count already there.
      count = 0;
      emit countChanged();
    }
    return;
  }
  const engine::ui::RecyclingListRef list(loopRect);
  // The service holds the pages gathered so far, so this is a total: with 10 rows shown and 20
  // held, Extend gets 20, not 10.
  const int held = HeldCount();
  if (page == Page::first) list.Reset(held);
  else list.Extend(held);
  count = held;
  emit countChanged();
  if (page == Page::first) FirstPageArrived();
}

bool PagedList::AtListEnd() const {
  // The flickable's own test: its bottom edge is at the end, or everything fits in view.
  return loopRect && loopRect->isVisible() && loopRect->property("atYEnd").toBool();
}

void PagedList::ScrollViewEndReached() {
  if (previousReqSent || count < 0 || !HasMore() || !AtListEnd()) return;
  NextPage(nextPageCoolDown);
}

void PagedList::AnimatingOut() { SetRequest(false); }

}  // namespace app

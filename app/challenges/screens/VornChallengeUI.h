#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/PagedList.h"
#include "app/core/ChallengeRecords.h"

namespace app {

// The list of challenges, "Challenge" of "Menu", with its four tabs: all, active, vote (the
// active ones, each row offering its entries to rate) and end results (the expired ones).
class VornChallengeUI : public app::PagedList {
  Q_OBJECT
  QML_ELEMENT
  // 0 all, 1 active, 2 vote, 3 end results: the tab whose list is shown.
  Q_PROPERTY(int tab READ Tab NOTIFY tabChanged)
  Q_PROPERTY(bool voteScreen READ VoteScreen NOTIFY tabChanged)

 public:
  explicit VornChallengeUI(QObject* parent = nullptr);

  static VornChallengeUI* Instance() { return instance; }

  // The element has shown: the pages it opens come back here.
  Q_INVOKABLE void AnimatedIn();
  Q_INVOKABLE void AllButtonPressed();
  Q_INVOKABLE void ActiveButtonPressed();
  Q_INVOKABLE void VoteButtonPressed();
  Q_INVOKABLE void EndResultsPressed();
  Q_INVOKABLE void EndOfScrollReached() { ScrollViewEndReached(); }
  // The list is the Challenges tab's root: back leads to the library, the menu's base.
  Q_INVOKABLE void BackButtonPressed();
  // Loads the shown tab afresh.
  Q_INVOKABLE void Reload() { MakeAndShowChallenges(currentlySelectedChallengeType, voteScreen ? Voting::yes : Voting::no); }
  enum class Voting { no, yes };
  void MakeAndShowChallenges(ChallengeType challengeType, Voting voting);

  int Tab() const;
  bool VoteScreen() const { return voteScreen; }
  ChallengeType CurrentlySelectedChallengeType() const { return currentlySelectedChallengeType; }

 signals:
  void tabChanged();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Ask(Page page, VornChallengesManager::ReturnFunc done) override;
  int HeldCount() const override;
  bool HasMore() const override;

 private:
  ChallengeType currentlySelectedChallengeType = ChallengeType::all;
  bool voteScreen = false;
  static inline VornChallengeUI* instance = nullptr;
};

}  // namespace app

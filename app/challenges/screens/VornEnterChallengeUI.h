#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/PagedList.h"
#include "app/core/ChallengeRecords.h"

namespace app {

// Where a challenge page's back button returns to.
enum class PreviousScreen { challenge = 0, gallery = 1 };

// One challenge's page, "EnterChallengeUI" of "Menu": its name, level, time left and number of
// entries over a grid of the entries, trending or most recent first.
class VornEnterChallengeUI : public app::PagedList {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString challengeName READ ChallengeName NOTIFY challengeChanged)
  Q_PROPERTY(QString difficultyLevel READ DifficultyLevel NOTIFY challengeChanged)
  Q_PROPERTY(QString timeLeft READ TimeLeft NOTIFY challengeChanged)
  Q_PROPERTY(QString totalSubmissions READ TotalSubmissions NOTIFY challengeChanged)
  // Entries can still be sent in.
  Q_PROPERTY(bool running READ Running NOTIFY challengeChanged)
  Q_PROPERTY(bool trending READ Trending NOTIFY challengeChanged)

 public:
  explicit VornEnterChallengeUI(QObject* parent = nullptr);

  static VornEnterChallengeUI* Instance() { return instance; }

  // The element shows: the selected challenge becomes the page's.
  Q_INVOKABLE void InitWithChallenge();
  Q_INVOKABLE void TrendingButtonPressed();
  Q_INVOKABLE void RecentButtonPressed();
  Q_INVOKABLE void BackButtonPressed();
  Q_INVOKABLE void SetOpenedFromBase() { prvScreen = PreviousScreen::challenge; }
  void SetPreviousScreen(PreviousScreen screen) { prvScreen = screen; }

  const Challenge& CurrentChallenge() const { return currentChallenge; }
  QString ChallengeName() const { return currentChallenge.name; }
  QString DifficultyLevel() const { return currentChallenge.level; }
  QString TimeLeft() const { return timeLeft; }
  QString TotalSubmissions() const { return totalSubmissions; }
  bool Running() const { return !currentChallenge.IsExpired(); }
  bool Trending() const { return ordering == Ordering::trending; }

 signals:
  void challengeChanged();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Ask(Page page, VornChallengesManager::ReturnFunc done) override;
  void FirstPageArrived() override;
  void WallClosed() override;

 private:
  Challenge currentChallenge;
  QString timeLeft;
  QString totalSubmissions;
  Ordering ordering = Ordering::trending;
  PreviousScreen prvScreen = PreviousScreen::challenge;
  static inline VornEnterChallengeUI* instance = nullptr;
};

}  // namespace app

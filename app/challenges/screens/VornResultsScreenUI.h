/*
 * Declares a paged list that starts over after the wall closes and remembers which screen its back
 * button returns to. It shares PreviousScreen with the challenge page.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/challenges/screens/PagedList.h"
#include "app/challenges/screens/VornEnterChallengeUI.h"

namespace app {

// The results of an ended challenge, "ResultsScreen" of "Menu": its entries by average rating,
// two to a page.
class VornResultsScreenUI : public app::PagedList {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ Title NOTIFY titleChanged)

 public:
  explicit VornResultsScreenUI(QObject* parent = nullptr);

  // Null until Awake has run and again after OnDestroy, so callers must check it.
  static VornResultsScreenUI* Instance() { return instance; }

  Q_INVOKABLE void InitWithChallenge();
  // The screen shows.
  Q_INVOKABLE void MakeAndShowChallenges();
  Q_INVOKABLE void BackButtonPressed();
  Q_INVOKABLE void SetOpenedFromBase() { prvScreen = PreviousScreen::challenge; }
  void SetPreviousScreen(PreviousScreen screen) { prvScreen = screen; }
  QString Title() const { return title; }

 signals:
  void titleChanged();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Ask(Page page, VornChallengesManager::ReturnFunc done) override;
  void WallClosed() override {
    // Asks again from the first page, but only while this screen is the one showing; the wall can
    // also be opened from other screens.
    if (ShownOnScreen()) MakeAndShowChallenges();
  }

 private:
  QString title;
  int challengeId = 0;
  PreviousScreen prvScreen = PreviousScreen::challenge;
  static inline VornResultsScreenUI* instance = nullptr;
};

}  // namespace app

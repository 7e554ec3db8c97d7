#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <optional>

#include "app/challenges/screens/PreviewLoader.h"
#include "app/core/ChallengeRecords.h"
#include "engine/core/Component.h"

namespace app {

// One row of the challenge list: the challenge's large preview, name, level and time text, and
// the button the tab calls for (enter a running one, see an ended one's results, or rate the
// entries in the vote tab).
class VornChallengeCellUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage)
  Q_PROPERTY(bool loading READ Loading NOTIFY changed)
  Q_PROPERTY(bool hasPicture READ HasPicture NOTIFY changed)
  Q_PROPERTY(int challengeId READ ChallengeId NOTIFY changed)
  Q_PROPERTY(QString imageText READ ImageText NOTIFY changed)
  Q_PROPERTY(QString difficuletLevel READ DifficultyLevel NOTIFY changed)
  // In the app's markup.
  Q_PROPERTY(QString daysLeft READ DaysLeft NOTIFY changed)
  // 0 easy, 1 medium, 2 advanced, -1 another level.
  Q_PROPERTY(int difficulty READ Difficulty NOTIFY changed)
  Q_PROPERTY(bool voteButton READ VoteButtonShown NOTIFY changed)
  Q_PROPERTY(bool resultButton READ ResultButtonShown NOTIFY changed)
  Q_PROPERTY(bool enterChallengeButton READ EnterButtonShown NOTIFY changed)

 public:
  explicit VornChallengeCellUI(QObject* parent = nullptr);

  Q_INVOKABLE void ScrollCellIndex(int idx);
  Q_INVOKABLE void ScrollCellReturn();
  // Each makes the row's challenge the selected one; the button then opens its page.
  Q_INVOKABLE void EnterChallengeButtonPressed();
  Q_INVOKABLE void ResultButtonPressed();
  Q_INVOKABLE void VoteButtonPressed();

  bool Loading() const { return loader.IsLoading(); }
  bool HasPicture() const { return hasPicture; }
  int ChallengeId() const { return challengeModel ? challengeModel->id : 0; }
  QString ImageText() const { return challengeModel ? challengeModel->name : QString(); }
  QString DifficultyLevel() const { return challengeModel ? challengeModel->level : QString(); }
  QString DaysLeft() const { return daysLeft; }
  int Difficulty() const;
  bool VoteButtonShown() const { return voteButton; }
  bool ResultButtonShown() const { return resultButton; }
  bool EnterButtonShown() const { return enterChallengeButton; }

 signals:
  void changed();

 protected:
  void OnDestroy() override;

 private:
  void Select();
  void ShowTexture(const engine::Texture& texture);

  std::optional<Challenge> challengeModel;
  QPointer<QQuickItem> mainImage;
  PreviewLoader loader{this};
  QString daysLeft;
  bool hasPicture = false;
  bool voteButton = false;
  bool resultButton = false;
  bool enterChallengeButton = false;
};

}  // namespace app

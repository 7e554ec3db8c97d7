#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <functional>

#include "app/core/ChallengeRecords.h"
#include "engine/core/Component.h"

namespace app {

// The heading cell the gallery screen shows for each current challenge: the challenge's name on
// a toggle. Turning the toggle on selects the challenge, tells the challenge screens they were
// opened from the gallery and hands the challenge to the gallery screen.
class VornGalleryTopCategoryCell : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  // The text that shows the challenge's name.
  Q_PROPERTY(QQuickItem* label MEMBER label)
  Q_PROPERTY(QString challengeName READ ChallengeName NOTIFY modelChanged)

 public:
  // The challenge service's record, under the name the gallery screen knows it by.
  using Challenge = app::Challenge;
  using ButtonClick = std::function<void(const Challenge&)>;

  explicit VornGalleryTopCategoryCell(QObject* parent = nullptr);

  void InitCell(const Challenge& model);
  // The cell's enter button: the challenge becomes the selected one.
  Q_INVOKABLE void EnterChallengeButtonPressed();
  // The cell's toggle changed; only turning it on acts.
  Q_INVOKABLE void ButtonPressed(bool value);

  QString ChallengeName() const { return challengeModel.name; }

  Challenge challengeModel;
  ButtonClick buttonClick;

 signals:
  void modelChanged();

 private:
  QPointer<QQuickItem> label;
};

}  // namespace app

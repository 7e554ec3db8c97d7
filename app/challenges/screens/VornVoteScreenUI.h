#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "app/challenges/screens/PreviewLoader.h"
#include "engine/core/Component.h"

namespace app {

// The vote popup, "VotingScreen" of "Menu": the selected entry's large preview and a slider from
// 0 to 1; Done rates the entry 0 to 5 for the signed-in user, and asks anyone else to sign in.
class VornVoteScreenUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage)
  Q_PROPERTY(QQuickItem* slider MEMBER slider)
  Q_PROPERTY(bool hasPicture READ HasPicture NOTIFY changed)

 public:
  explicit VornVoteScreenUI(QObject* parent = nullptr);

  // The popup shows.
  Q_INVOKABLE void GetAndSetImage();
  // True when the vote was sent (the popup may close); false when sign-in was asked instead.
  Q_INVOKABLE bool DoneButtonPressed();

  // The rating a slider value gives: 0 only at 0, 5 above 0.8.
  static int Amount(double sliderValue);
  bool HasPicture() const { return hasPicture; }

 signals:
  void changed();

 protected:
  void OnDestroy() override;

 private:
  void ShowTexture(const engine::Texture& texture);

  QPointer<QQuickItem> mainImage;
  QPointer<QQuickItem> slider;
  PreviewLoader request{this};
  bool hasPicture = false;
};

}  // namespace app

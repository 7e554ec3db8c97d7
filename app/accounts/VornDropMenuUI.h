#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "engine/core/Component.h"

namespace app {

// The main menu's pull-down panel ("Drop Menu"): sound and music switches, links out of the
// app, the tutorial, the sign-in entry and the line that names the build.
class VornDropMenuUI : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* soundToggleOffImage MEMBER soundToggleOffImage)
  Q_PROPERTY(QQuickItem* musicToggleOffImage MEMBER musicToggleOffImage)
  Q_PROPERTY(QObject* soundToggleButton MEMBER soundToggleButton)
  Q_PROPERTY(QObject* musicToggleButton MEMBER musicToggleButton)
  Q_PROPERTY(QObject* myWorkButton MEMBER myWorkButton)
  Q_PROPERTY(QObject* buildNumber MEMBER buildNumber)
  Q_PROPERTY(bool signedIn READ IsSignedIn NOTIFY signedInChanged)

 public:
  static inline const QString EffectsSoundKey = QStringLiteral("EffectsSound");
  static inline const QString MusicSoundKey = QStringLiteral("MusicSound");

  using Component::Component;

  // The switches' stored states; on unless stored as "False".
  static bool EffectsOn();
  static bool MusicOn();
  // Product name, version and operating system, joined by "_".
  static QString BuildLine();

  Q_INVOKABLE void SoundTogglePressed(bool val);
  Q_INVOKABLE void MusicTogglePressed(bool val);
  Q_INVOKABLE void TutorialButtonPressed();
  Q_INVOKABLE void SignInPressed();
  Q_INVOKABLE void FollowOnFBPressed();
  Q_INVOKABLE void InstagramFollowPressed();
  Q_INVOKABLE void RateUsPressed();
  Q_INVOKABLE void MoreAppsPressed();
  Q_INVOKABLE void PrivacyPolicyPressed();
  Q_INVOKABLE void TOSPressed();

  bool IsSignedIn() const;

 signals:
  void signedInChanged();

 protected:
  void Start() override;

 private:
  void RestoreSwitches();

  QPointer<QQuickItem> soundToggleOffImage;
  QPointer<QQuickItem> musicToggleOffImage;
  QPointer<QObject> soundToggleButton;
  QPointer<QObject> musicToggleButton;
  QPointer<QObject> myWorkButton;
  QPointer<QObject> buildNumber;
};

}  // namespace app

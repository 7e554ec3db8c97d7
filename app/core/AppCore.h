#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQmlEngine;
class QJSEngine;

namespace app {

// The QML singleton `AppCore`: the live persistent managers, for scene QML that needs the
// instance that survived rather than its own copy (which destroys itself on a second visit).
class AppCore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QObject* gameManager READ GameManagerObject NOTIFY instancesChanged)
  Q_PROPERTY(QObject* uiUtilities READ UiUtilitiesObject NOTIFY instancesChanged)
  Q_PROPERTY(QString productName READ ProductName CONSTANT)
  Q_PROPERTY(QString bannerAdUnitId READ BannerAdUnitId CONSTANT)
  Q_PROPERTY(QString interstitialAdUnitId READ InterstitialAdUnitId CONSTANT)
  Q_PROPERTY(QString testDeviceId READ TestDeviceId CONSTANT)
  // The special rows' addresses from the settings; the new and popular rows' ask for a row's
  // page of pictures.
  Q_PROPERTY(QString newImagesUrl READ NewImagesUrl CONSTANT)
  Q_PROPERTY(QString popularImagesUrl READ PopularImagesUrl CONSTANT)
  Q_PROPERTY(QString featuredUsersUrl READ FeaturedUsersUrl CONSTANT)

 public:
  static AppCore& Get();
  // The QML singleton (Qt's factory name): the one object above, for every engine.
  static AppCore* create(QQmlEngine*, QJSEngine*);

  QObject* GameManagerObject() const;
  QObject* UiUtilitiesObject() const;
  QString ProductName() const;
  QString BannerAdUnitId() const;
  QString InterstitialAdUnitId() const;
  QString TestDeviceId() const;
  QString NewImagesUrl() const;
  QString PopularImagesUrl() const;
  QString FeaturedUsersUrl() const;

  // Told by the managers when they become the instance.
  void Announce() { emit instancesChanged(); }

 signals:
  void instancesChanged();

 private:
  // Not default-constructible from outside, or Qt 6.4 makes a copy of its own for each engine
  // instead of asking create(), and that copy never hears an announcement.
  AppCore() = default;
};

}  // namespace app

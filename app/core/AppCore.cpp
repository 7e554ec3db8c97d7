#include "app/core/AppCore.h"

#include <QQmlEngine>

#include "app/core/AppSettings.h"
#include "app/core/GameManager.h"
#include "app/core/VornUIUtilites.h"

namespace app {

AppCore& AppCore::Get() {
  static AppCore core;
  return core;
}

QObject* AppCore::GameManagerObject() const { return GameManager::Instance(); }
QObject* AppCore::UiUtilitiesObject() const { return VornUIUtilites::Instance(); }
QString AppCore::ProductName() const { return AppSettings::Current().productName; }
QString AppCore::BannerAdUnitId() const { return AppSettings::Current().bannerAdUnitId; }
QString AppCore::InterstitialAdUnitId() const { return AppSettings::Current().interstitialAdUnitId; }
QString AppCore::TestDeviceId() const { return AppSettings::Current().testDeviceId; }

AppCore* AppCore::create(QQmlEngine*, QJSEngine*) {
  AppCore* core = &Get();
  // One object serves every engine for the whole run; no engine may delete it.
  QQmlEngine::setObjectOwnership(core, QQmlEngine::CppOwnership);
  return core;
}

}  // namespace app

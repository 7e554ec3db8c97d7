/*
 * Puts the app core's classes into the QML type system under one module and implements the AppCore
 * object that QML reaches as a singleton. The AppCore getters here keep no values of their own:
 * they ask GameManager, VornUIUtilites or AppSettings on each read. RegisterCoreQmlTypes has to
 * run before an engine loads QML that imports the module.
 */
#include "app/core/CoreQmlTypes.h"

#include <QtQml>

#include "app/core/AnalyticsManager.h"
#include "app/core/AppSettings.h"
#include "app/core/CameraActivityDelayer.h"
#include "app/core/ChangeScene.h"
#include "app/core/DisableSimulateMouseAsTouch.h"
#include "app/core/GameManager.h"
#include "app/core/IntroSceneHandler.h"
#include "app/core/InvertedToggle.h"
#include "app/core/Loading.h"
#include "app/core/MirelDoubleClick.h"
#include "app/core/Rotate.h"
#include "app/core/ScrollRectGetLast.h"
#include "app/core/SystemEventCannon.h"
#include "app/core/VornCheckMarkMover.h"
#include "app/core/VornDotCode.h"
#include "app/core/VornFrameCellUI.h"
#include "app/core/VornFrameScrollView.h"
#include "app/core/VornGameManager.h"
#include "app/core/VornGridSizeAdjuster.h"
#include "app/core/VornMutex.h"
#include "app/core/VornPrefferedSizeFitter.h"
#include "app/core/VornToggle.h"
#include "app/core/VornUIUtilites.h"

namespace app {

// Built on the first call and kept until the program exits, so the reference stays valid for as
// long as QML engines run.
AppCore& AppCore::Get() {
  static AppCore core;
  return core;
}

QObject* AppCore::GameManagerObject() const { return GameManager::Instance(); }
QObject* AppCore::UiUtilitiesObject() const { return VornUIUtilites::Instance(); }
// Read from the current settings on each call, so a later AppSettings::Set shows in the next read.
QString AppCore::ProductName() const { return AppSettings::Current().productName; }
QString AppCore::BannerAdUnitId() const { return AppSettings::Current().bannerAdUnitId; }
QString AppCore::InterstitialAdUnitId() const { return AppSettings::Current().interstitialAdUnitId; }
QString AppCore::TestDeviceId() const { return AppSettings::Current().testDeviceId; }

void RegisterCoreQmlTypes() {
  // A repeated call returns at once. The flag is a plain bool, so the calls must come from one
  // thread.
  static bool done = false;
  if (done) return;
  done = true;
  const char* uri = "Plumvale.App";
  // The quoted name is what scene QML writes. Renaming the class leaves scenes working, while
  // changing the string breaks those that use it.
  qmlRegisterType<IntroSceneHandler>(uri, 1, 0, "IntroSceneHandler");
  qmlRegisterType<VornMutex>(uri, 1, 0, "VornMutex");
  qmlRegisterType<GameManager>(uri, 1, 0, "GameManager");
  qmlRegisterType<VornGameManager>(uri, 1, 0, "VornGameManager");
  qmlRegisterType<SystemEventCannon>(uri, 1, 0, "SystemEventCannon");
  qmlRegisterType<VornUIUtilites>(uri, 1, 0, "VornUIUtilites");
  qmlRegisterType<AnalyticsManager>(uri, 1, 0, "AnalyticsManager");
  qmlRegisterType<Loading>(uri, 1, 0, "Loading");
  qmlRegisterType<ChangeScene>(uri, 1, 0, "ChangeScene");
  qmlRegisterType<CameraActivityDelayer>(uri, 1, 0, "CameraActivityDelayer");
  qmlRegisterType<VornToggle>(uri, 1, 0, "VornToggle");
  qmlRegisterType<InvertedToggle>(uri, 1, 0, "InvertedToggle");
  qmlRegisterType<VornCheckMarkMover>(uri, 1, 0, "VornCheckMarkMover");
  qmlRegisterType<VornDotCode>(uri, 1, 0, "VornDotCode");
  qmlRegisterType<VornGridSizeAdjuster>(uri, 1, 0, "VornGridSizeAdjuster");
  qmlRegisterType<VornPrefferedSizeFitter>(uri, 1, 0, "VornPrefferedSizeFitter");
  qmlRegisterType<ScrollRectGetLast>(uri, 1, 0, "ScrollRectGetLast");
  qmlRegisterType<Rotate>(uri, 1, 0, "Rotate");
  qmlRegisterType<DisableSimulateMouseAsTouch>(uri, 1, 0, "DisableSimulateMouseAsTouch");
  qmlRegisterType<MirelDoubleClick>(uri, 1, 0, "MirelDoubleClick");
  qmlRegisterType<VornFrameCellUI>(uri, 1, 0, "VornFrameCellUI");
  qmlRegisterType<VornFrameScrollView>(uri, 1, 0, "VornFrameScrollView");
  // The callback runs once for each engine that uses AppCore and hands out the same object. By
  // default an engine owns what this callback returns and would delete the static object on
  // shutdown, hence the ownership call.
  qmlRegisterSingletonType<AppCore>(uri, 1, 0, "AppCore", [](QQmlEngine* engine, QJSEngine*) -> QObject* {
    AppCore* core = &AppCore::Get();
    // One object serves every engine for the whole run; no engine may delete it.
    QQmlEngine::setObjectOwnership(core, QQmlEngine::CppOwnership);
    Q_UNUSED(engine);
    return core;
  });
}

}  // namespace app

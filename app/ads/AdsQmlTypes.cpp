/*
 * Registers the type at run time, as version 1.0.
 */
#include "app/ads/AdsQmlTypes.h"

#include <QtQml>

#include "app/ads/VornAdsManager.h"

namespace app {

void RegisterAdsQmlTypes() { qmlRegisterType<VornAdsManager>("Plumvale.App", 1, 0, "VornAdsManager"); }

}  // namespace app

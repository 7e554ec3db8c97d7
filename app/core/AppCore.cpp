#include "app/core/AppCore.h"

#include <QQmlEngine>
#include <QUrl>
#include <QUrlQuery>

#include "app/core/AppSettings.h"
#include "app/core/CatalogueLoading.h"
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

namespace {

// `address` asking for a row's page of pictures, unless it names a page size of its own.
QString WithPageSize(const QString& address) {
  QUrl url(address);
  QUrlQuery query(url);
  if (query.hasQueryItem(QStringLiteral("page_size"))) return address;
  query.addQueryItem(QStringLiteral("page_size"), QString::number(CatalogueLoading::PageSize));
  url.setQuery(query);
  return url.toString();
}

}  // namespace

QString AppCore::NewImagesUrl() const { return WithPageSize(AppSettings::Current().newImagesUrl); }
QString AppCore::PopularImagesUrl() const { return WithPageSize(AppSettings::Current().popularImagesUrl); }
QString AppCore::FeaturedUsersUrl() const { return AppSettings::Current().featuredUsersUrl; }

AppCore* AppCore::create(QQmlEngine*, QJSEngine*) {
  AppCore* core = &Get();
  // One object serves every engine for the whole run; no engine may delete it.
  QQmlEngine::setObjectOwnership(core, QQmlEngine::CppOwnership);
  return core;
}

}  // namespace app

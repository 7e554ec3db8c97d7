#pragma once

#include <QString>

namespace app {

// The app's own settings: where the backend is, the catalogue and featured-user addresses, the
// product's name and the outside pages and ids it links to. Read from "plumvale.json" in the
// user's configuration folder ($PLUMVALE_CONFIG names another file); `--server` overrides the
// base address. Addresses that start with "/" are taken relative to the base address.
struct AppSettings {
  struct SocialPages {
    QString facebook = QStringLiteral("https://www.facebook.com/plumvale.app");
    QString instagram = QStringLiteral("https://www.instagram.com/plumvale.app");
    QString twitter = QStringLiteral("https://twitter.com/plumvale_app");

    template <class Fields>
    void JsonFields(Fields& f) {
      f("facebook", facebook);
      f("instagram", instagram);
      f("twitter", twitter);
    }
  };

  // Empty: the app starts its embedded server and uses that.
  QString baseUrl;
  QString categoriesUrl = QStringLiteral("/api/resources/categories/");
  QString imagesUrl = QStringLiteral("/api/resources/images/");
  QString newImagesUrl = QStringLiteral("/api/resources/images/new/");
  QString popularImagesUrl = QStringLiteral("/api/resources/images/popular/");
  QString featuredUsersUrl = QStringLiteral("/api/accounts/featured/");
  // Asked at start to tell whether the device is online: the backend's own address unless set,
  // so no request leaves for an outside page.
  QString connectivityCheckUrl = QStringLiteral("/");
  QString productName = QStringLiteral("Plumvale");
  QString storePage = QStringLiteral("https://plumvale.app/get");
  // The maker's page in the app store, for "more apps".
  QString moreAppsPage = QStringLiteral("https://plumvale.app/apps");
  SocialPages socialPages;
  QString privacyPolicy = QStringLiteral("https://plumvale.app/privacy");
  QString termsOfService = QStringLiteral("https://plumvale.app/terms");
  QString supportEmail = QStringLiteral("support@plumvale.app");
  QString shareLink = QStringLiteral("https://plumvale.app/get");
  QString bannerAdUnitId = QStringLiteral("plumvale-banner-test");
  QString interstitialAdUnitId = QStringLiteral("plumvale-interstitial-test");
  QString testDeviceId;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("baseUrl", baseUrl);
    f("categoriesUrl", categoriesUrl);
    f("imagesUrl", imagesUrl);
    f("newImagesUrl", newImagesUrl);
    f("popularImagesUrl", popularImagesUrl);
    f("featuredUsersUrl", featuredUsersUrl);
    f("connectivityCheckUrl", connectivityCheckUrl);
    f("productName", productName);
    f("storePage", storePage);
    f("moreAppsPage", moreAppsPage);
    f("socialPages", socialPages);
    f("privacyPolicy", privacyPolicy);
    f("termsOfService", termsOfService);
    f("supportEmail", supportEmail);
    f("shareLink", shareLink);
    f("bannerAdUnitId", bannerAdUnitId);
    f("interstitialAdUnitId", interstitialAdUnitId);
    f("testDeviceId", testDeviceId);
  }

  // `address` made complete: relative to the base address when it starts with "/".
  QString Resolve(const QString& address) const;

  // The settings of this run. Defaults until Load or Set.
  static AppSettings& Current();
  static void Set(const AppSettings& settings);
  // "plumvale.json" in the user's configuration folder, or $PLUMVALE_CONFIG.
  static QString DefaultFilePath();
  // The settings in `path`; defaults when there is no such file. A file that is not a settings
  // record gives the defaults too, with the reason in `error` (the caller logs it).
  static AppSettings Load(const QString& path, QString* error = nullptr);
};

}  // namespace app

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <optional>

#include "app/core/ConfigRecords.h"
#include "engine/core/Component.h"

namespace app {

// The intro's version check: makes sure the device is online, asks the backend for the current
// app version, and either moves on to the main menu or says in a native dialog that an update is
// available ("soft": it may be postponed, and the store page opens without holding the person
// back) or mandatory (anything else keeps the person on the intro, with the store page as the
// only way on). When the check cannot decide (no answer, an
// answer that is not a version) it says nothing and the intro's own timer moves on.
class AppVersionManager : public engine::Component {
  Q_OBJECT
  QML_ELEMENT
  // The app's own version; the application's unless set.
  Q_PROPERTY(QString appVersion MEMBER appVersion)
  // Asked first: any byte of an answer means the device is online. The settings' unless set.
  Q_PROPERTY(QString connectivityCheckUrl MEMBER connectivityCheckUrl)

 public:
  static inline const QString OfflineTitle = QStringLiteral("Error");
  static inline const QString OfflineMessage = QStringLiteral(
      "No Internet Connection \n Looks like you're offline \n Please connect to internet and try again");
  static inline const QString HardTitle = QStringLiteral("Mandatory Upgrade ");
  static inline const QString HardMessage =
      QStringLiteral("Please Upgrade to the latest version to enjoy the latest features.");
  static inline const QString OfferTitle = QStringLiteral("Update Available ");
  static inline const QString OfferMessage = QStringLiteral("Upgrade to the latest version to enjoy the latest features.");

  explicit AppVersionManager(QObject* parent = nullptr);

  // Loads build index 1, "Main Menu".
  Q_INVOKABLE void LoadNextScene();
  // Asks the backend for the current version; a status-200 answer goes on to CompareVersionsAndAct.
  void GetVersionString();
  // Moves on when the app is not older than the stored answer, else shows the update dialog.
  // Without a stored answer it does nothing.
  void CompareVersionsAndAct();

  // A dialog of the check has been shown: the person stays on the intro unless its button moves
  // them on.
  bool HoldsIntro() const { return holdsIntro; }

  std::optional<VersionModel> serverVersionModel;

 protected:
  void Start() override;

 private:
  engine::Routine CheckConnectivity();
  engine::Routine RequestVersion();
  void ShowOffline();
  void ShowUpdate(const VersionModel& answer);

  QString appVersion;
  QString connectivityCheckUrl;
  RoutineId versionRequest = 0;
  bool holdsIntro = false;
};

}  // namespace app

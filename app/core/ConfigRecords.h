#pragma once

#include <QString>

#include "engine/json/JsonRecord.h"

namespace app {

// The answer of the version check: the app's current version and how urgent an update is
// ("hard": mandatory, "soft": may be postponed, anything else: offered without a way to postpone).
struct VersionModel {
  QString version;
  QString upgradeType;

  template <class Fields>
  void JsonFields(Fields& f) {
    f("version", version);
    f("upgradeType", upgradeType);
  }
};

}  // namespace app

#include "engine/platform/PlatformQml.h"

#include <QString>

static void InitPlatformResources() {
  Q_INIT_RESOURCE(plumvale_platform);
}

namespace engine::platform {

QUrl PlatformQml::Url(const char* viewName) {
  static const bool loaded = (InitPlatformResources(), true);
  Q_UNUSED(loaded);
  return QUrl(QStringLiteral("qrc:/Plumvale/Platform/%1.qml").arg(QLatin1String(viewName)));
}

}  // namespace engine::platform

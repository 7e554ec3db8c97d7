/*
 * Builds the resource address of a QML view from its bare name.
 */
#include "engine/platform/PlatformQml.h"

#include <QString>

namespace engine::platform {

QUrl PlatformQml::Url(const char* viewName) {
  return QUrl(QStringLiteral("qrc:/Plumvale/Engine/Platform/%1.qml").arg(QLatin1String(viewName)));
}

}  // namespace engine::platform

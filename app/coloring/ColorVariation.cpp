/*
 * Gives each kind of colour its name as text; NONE and values outside the enum both end at the
 * final return.
 */
#include "app/coloring/ColorVariation.h"

namespace app {

ColorVariation::ColorVariation(QObject* parent) : QObject(parent) {}

QString ColorVariation::TypeName(TYPE type) {
  switch (type) {
    case SOLID: return QStringLiteral("SOLID");
    case GRADIENT: return QStringLiteral("GRADIENT");
    case TEXTURE: return QStringLiteral("TEXTURE");
    case NONE: break;
  }
  return QStringLiteral("NONE");
}

}  // namespace app

/*
 * The parent given here owns the palette and deletes it.
 */
#include "app/coloring/ColorObject.h"

namespace app {

ColorObject::ColorObject(QObject* parent) : QObject(parent) {}

}  // namespace app

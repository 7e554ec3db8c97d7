/*
 * Switches off Qt's application-wide making of mouse events from unhandled touches when the
 * component starts.
 */
#include "app/core/DisableSimulateMouseAsTouch.h"

#include <QGuiApplication>

namespace app {

void DisableSimulateMouseAsTouch::Start() {
  QGuiApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
}

}  // namespace app

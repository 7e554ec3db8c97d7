#pragma once

namespace app {

// Registers every QML type of the app's subsystems, for the program and for tests that load the
// app's own scenes. Safe to call more than once.
void RegisterAppQmlTypes();

}  // namespace app

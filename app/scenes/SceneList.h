#pragma once

#include <QList>

#include "engine/core/SceneManager.h"

namespace app {

// The app's build list: index 0 the intro, 1 "Main Menu", then "Drawing" and "Sharing".
QList<engine::SceneManager::SceneEntry> SceneList();

// Gives `scenes` the build list and creates the overlays every scene shares (busy indicator,
// toast, popup) once on its persistent layer.
void InstallScenes(engine::SceneManager& scenes);

}  // namespace app

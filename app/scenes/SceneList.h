#pragma once

#include <QList>

#include "engine/core/SceneManager.h"

namespace app {

// The app's build list: index 0 the intro, 1 "Main Menu", then "Drawing" and "Sharing".
QList<engine::SceneManager::SceneEntry> SceneList();

}  // namespace app

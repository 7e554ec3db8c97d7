/*
 * Passes a scene name on to the scene manager, or logs an error naming the scene when there is no
 * manager.
 */
#include "app/core/ChangeScene.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace app {

void ChangeScene::LoadScene(const QString& sceneName) {
  if (auto* scenes = engine::SceneManager::Instance())
    scenes->LoadScene(sceneName);
  else
    engine::Log::Error(QStringLiteral("no scenes to change to \"%1\"").arg(sceneName));
}

}  // namespace app

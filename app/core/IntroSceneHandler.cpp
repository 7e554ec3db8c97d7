/*
 * Waits delaySeconds, then loads the next scene unless the version check holds the intro.
 */
#include "app/core/IntroSceneHandler.h"

#include "app/core/AppVersionManager.h"
#include "engine/core/SceneManager.h"

namespace app {

void IntroSceneHandler::Start() {
  (void)StartRoutine(LoadMenuAfterDelay());
}

engine::Routine IntroSceneHandler::LoadMenuAfterDelay() {
  co_await engine::Seconds{delaySeconds};
  // Asked once, after the wait; a held intro moves on only when LoadNextScene is called from
  // elsewhere.
  if (versionCheck && versionCheck->HoldsIntro()) co_return;
  LoadNextScene();
}

void IntroSceneHandler::LoadNextScene() {
  if (auto* scenes = engine::SceneManager::Instance()) scenes->LoadScene(1);
}

}  // namespace app

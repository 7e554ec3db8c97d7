/*
 * Pairs the scene names with their bundled QML files and hands them to the scene manager. Position
 * gives the build index, so new entries belong at the end.
 */
#include "app/scenes/SceneList.h"

namespace app {

QList<engine::SceneManager::SceneEntry> SceneList() {
  return {
      {QStringLiteral("Intro"), QUrl(QStringLiteral("qrc:/Plumvale/Scenes/Intro.qml"))},
      {QStringLiteral("Main Menu"), QUrl(QStringLiteral("qrc:/Plumvale/Scenes/MainMenu.qml"))},
      {QStringLiteral("Drawing"), QUrl(QStringLiteral("qrc:/Plumvale/Scenes/Drawing.qml"))},
      {QStringLiteral("Sharing"), QUrl(QStringLiteral("qrc:/Plumvale/Scenes/Sharing.qml"))},
  };
}

void InstallScenes(engine::SceneManager& scenes) {
  scenes.SetBuildList(SceneList());
  // Not in the build list, so it has no index.
  scenes.CreatePersistent(QUrl(QStringLiteral("qrc:/Plumvale/Scenes/UiUtilitiesLayer.qml")));
}

}  // namespace app

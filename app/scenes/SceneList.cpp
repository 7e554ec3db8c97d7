#include "app/scenes/SceneList.h"

namespace app {

QList<engine::SceneManager::SceneEntry> SceneList() {
  return {
      {QStringLiteral("Intro"), QUrl(QStringLiteral("qrc:/scenes/Intro.qml"))},
      {QStringLiteral("Main Menu"), QUrl(QStringLiteral("qrc:/scenes/MainMenu.qml"))},
      {QStringLiteral("Drawing"), QUrl(QStringLiteral("qrc:/scenes/Drawing.qml"))},
      {QStringLiteral("Sharing"), QUrl(QStringLiteral("qrc:/scenes/Sharing.qml"))},
  };
}

void InstallScenes(engine::SceneManager& scenes) {
  scenes.SetBuildList(SceneList());
  scenes.CreatePersistent(QUrl(QStringLiteral("qrc:/scenes/UiUtilitiesLayer.qml")));
}

}  // namespace app

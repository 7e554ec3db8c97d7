#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

class QQmlEngine;

namespace engine {

class FrameLoop;

// Loads the app's scenes (QML files in a build list) into a container item, one at a time.
// Loads are deferred to the end of the frame; objects kept across loads live under a persistent
// layer drawn above the scene.
class SceneManager : public QObject {
  Q_OBJECT

 public:
  struct SceneEntry {
    QString name;
    QUrl source;
  };

  SceneManager(QQmlEngine* engine, QQuickItem* container, QObject* parent = nullptr);
  ~SceneManager() override;

  static SceneManager* Instance();

  void SetBuildList(const QList<SceneEntry>& scenes);
  const QList<SceneEntry>& BuildList() const { return buildList; }

  // Both return false (and log) for an unknown scene; the load itself happens at the end of the frame.
  bool LoadScene(int buildIndex);
  bool LoadScene(const QString& name);

  int ActiveSceneIndex() const { return activeIndex; }
  QString ActiveSceneName() const;
  QQuickItem* ActiveSceneRoot() const { return activeRoot; }
  QQuickItem* PersistentLayer() const { return persistentLayer; }
  QQmlEngine* Engine() const { return engine; }

  // Moves `object` (or the item that hosts it inside the scene) to the persistent layer. Only
  // its C++ state survives: QML bindings inside it die with the scene that made it.
  void KeepAcrossLoads(QObject* object);
  // Creates the QML file `source` once, straight on the persistent layer and outside every scene,
  // so its bindings live as long as the app (overlays such as popups and toasts). Null, logged,
  // when it fails to load.
  QQuickItem* CreatePersistent(const QUrl& source);

 signals:
  void activeSceneChanged(const QString& name, int buildIndex);
  void sceneLoadFailed(const QString& name, const QString& error);

 private:
  void LoadNow(int buildIndex);
  void FitToContainer(QQuickItem* item);

  QQmlEngine* engine;
  QPointer<QQuickItem> container;
  QPointer<QQuickItem> sceneLayer;
  QPointer<QQuickItem> persistentLayer;
  QPointer<QQuickItem> activeRoot;
  QList<SceneEntry> buildList;
  int activeIndex = -1;
  int pendingIndex = -1;
};

}  // namespace engine

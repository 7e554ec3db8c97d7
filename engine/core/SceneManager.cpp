/*
 * Shows one QML scene at a time in a container item, beside a layer whose contents outlive scene
 * changes. LoadScene checks the request and queues it with the current frame loop, whose deferred
 * phase calls LoadNow; without a loop the load runs at once. LoadNow removes the old scene before
 * creating the new one and reports the outcome by signal. Wherever a tree is deleted, the loop
 * first runs the teardown of the components in it.
 */
#include "engine/core/SceneManager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
SceneManager* instance = nullptr;
}

SceneManager::SceneManager(QQmlEngine* engine, QQuickItem* container, QObject* parent)
    : QObject(parent), engine(engine), container(container) {
  instance = this;
  sceneLayer = new QQuickItem(container);
  sceneLayer->setObjectName(QStringLiteral("sceneLayer"));
  persistentLayer = new QQuickItem(container);
  persistentLayer->setObjectName(QStringLiteral("persistentLayer"));
  persistentLayer->setZ(1);
  FitToContainer(sceneLayer);
  FitToContainer(persistentLayer);
}

// Components are torn down while both item trees still exist, and the instance is cleared last, so
// their callbacks can still reach Instance(). The guarded pointers turn null when their items are
// gone, which makes a repeated delete harmless.
SceneManager::~SceneManager() {
  if (FrameLoop* loop = FrameLoop::Current()) {
    if (activeRoot) loop->DestroyComponentsUnder(activeRoot);
    if (persistentLayer) loop->DestroyComponentsUnder(persistentLayer);
  }
  delete activeRoot.data();
  delete persistentLayer.data();
  delete sceneLayer.data();
  if (instance == this) instance = nullptr;
}

SceneManager* SceneManager::Instance() {
  return instance;
}

void SceneManager::SetBuildList(const QList<SceneEntry>& scenes) {
  buildList = scenes;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= buildList.size()) {
    Log::Error(QStringLiteral("scene %1 is not in the build list").arg(buildIndex));
    return false;
  }
  FrameLoop* loop = FrameLoop::Current();
  if (!loop) {
    LoadNow(buildIndex);
    return true;
  }
  // Two loads in one frame: the last one wins, as only one scene can be active.
  const bool queued = pendingIndex >= 0;
  // A non-negative index also means that an action is already queued. After LoadScene(1) and
  // LoadScene(2) in one frame, the single action finds 2 and loads only that.
  pendingIndex = buildIndex;
  if (!queued) {
    loop->Defer([self = QPointer<SceneManager>(this)] {
      if (!self) return;
      // Reset before the load, so that a LoadScene call made while the new scene wakes queues an
      // action of its own instead of being taken for part of this one.
      const int index = std::exchange(self->pendingIndex, -1);
      if (index >= 0) self->LoadNow(index);
    });
  }
  return true;
}

bool SceneManager::LoadScene(const QString& name) {
  for (int i = 0; i < buildList.size(); ++i)
    if (buildList[i].name == name) return LoadScene(i);
  Log::Error(QStringLiteral("scene \"%1\" is not in the build list").arg(name));
  return false;
}

QString SceneManager::ActiveSceneName() const {
  return activeIndex >= 0 && activeIndex < buildList.size() ? buildList[activeIndex].name : QString();
}

// An item is moved itself; another object brings along the item that hosts it. If that host is the
// scene root or a layer, only the object changes parent, as moving the host would take the whole
// scene along.
void SceneManager::KeepAcrossLoads(QObject* object) {
  if (!object || !persistentLayer) return;
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item) {
    auto* host = qobject_cast<QQuickItem*>(object->parent());
    if (host && host != activeRoot && host != persistentLayer && host != sceneLayer) item = host;
  }
  if (item) {
    if (item == activeRoot || item->parentItem() == persistentLayer) return;
    // Both parents must change: the parent item decides where it is drawn, the QObject parent who
    // deletes it. With the old QObject parent it would still die with the scene.
    item->setParentItem(persistentLayer);
    item->setParent(persistentLayer);
  } else if (object->parent() != persistentLayer) {
    object->setParent(persistentLayer);
  }
}

QQuickItem* SceneManager::CreatePersistent(const QUrl& source) {
  QQmlComponent component(engine, source, QQmlComponent::PreferSynchronous);
  QObject* created = component.isError() ? nullptr : component.create(engine->rootContext());
  auto* item = qobject_cast<QQuickItem*>(created);
  if (!item) {
    delete created;
    Log::Error(
        QStringLiteral("%1 failed to load: %2").arg(source.toString(), component.errorString().trimmed()));
    return nullptr;
  }
  item->setParentItem(persistentLayer);
  item->setParent(persistentLayer);
  FitToContainer(item);
  return item;
}

// The old scene is gone before the new one is created, so a failed load leaves no active scene:
// the index stays -1 and the root null.
void SceneManager::LoadNow(int buildIndex) {
  // Copied, so the name and source hold even if the build list is replaced while components wake.
  const SceneEntry entry = buildList.value(buildIndex);
  if (activeRoot) {
    if (FrameLoop* loop = FrameLoop::Current()) loop->DestroyComponentsUnder(activeRoot);
    delete activeRoot.data();
  }
  activeIndex = -1;

  QQmlComponent component(engine, entry.source, QQmlComponent::PreferSynchronous);
  // Scenes are created in the engine's root context so that objects kept across loads keep working.
  QObject* created = component.isError() ? nullptr : component.beginCreate(engine->rootContext());
  auto* root = qobject_cast<QQuickItem*>(created);
  // Components wake while creation completes; they must already see which root is the scene's.
  activeRoot = root;
  // Qt requires a begun creation to be completed before the object may be deleted.
  if (created) component.completeCreate();
  // Completing the creation can add errors too, so the component is checked again; a half-made
  // scene is deleted and not shown.
  if (component.isError()) root = nullptr;
  if (!root) {
    activeRoot = nullptr;
    delete created;
    const QString error = component.errorString().trimmed();
    Log::Error(QStringLiteral("scene \"%1\" failed to load: %2").arg(entry.name, error));
    emit sceneLoadFailed(entry.name, error);
    return;
  }
  root->setParentItem(sceneLayer);
  root->setParent(sceneLayer);
  FitToContainer(root);
  activeRoot = root;
  activeIndex = buildIndex;
  emit activeSceneChanged(entry.name, buildIndex);
}

void SceneManager::FitToContainer(QQuickItem* item) {
  QQuickItem* box = container;
  if (!box || !item) return;
  auto fit = [item, box] { item->setSize(box->size()); };
  fit();
  // With the item as context, the connection ends when either the item or the container is
  // destroyed, so the captured pointers are not used after that.
  connect(box, &QQuickItem::widthChanged, item, fit);
  connect(box, &QQuickItem::heightChanged, item, fit);
}

}  // namespace engine

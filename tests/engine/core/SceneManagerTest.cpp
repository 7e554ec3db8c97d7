/*
 * Drives SceneManager with a real QML engine and checks when a scene change takes effect, what
 * outlives it and how failures show. LoadScene() only files a request; the change comes with the
 * next loop.Step(), so the tests request, step and then look. CountingManager is the probe for
 * persistent singletons: its counters tell how many instances were made, woken, updated and
 * destroyed. The scenes come from the QML resources named in the fixture's build list, whose order
 * gives the scene indices.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/core/SceneManager.h"

using namespace engine;

class CountingManager : public PersistentSingleton<CountingManager> {
  Q_OBJECT
  Q_PROPERTY(QString label MEMBER label)

 public:
  using PersistentSingleton::PersistentSingleton;
  QString label;
  int awakes = 0;
  int updates = 0;
  // Static, so the totals can still be read once an instance is gone; SetUp() zeroes them because
  // they also outlast each test.
  static inline int created = 0;
  static inline int destroyed = 0;
  CountingManager() { ++created; }
  ~CountingManager() override { ++destroyed; }

 protected:
  void Awake() override { ++awakes; }
  void Update() override { ++updates; }
};

namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // QML type registration holds for the whole process while SetUp() runs before each test, so
    // the flag lets it happen once.
    static bool registered = false;
    if (!registered) qmlRegisterType<CountingManager>("PlumvaleTest", 1, 0, "CountingManager");
    registered = true;
    CountingManager::created = CountingManager::destroyed = 0;
    scenes.SetBuildList({{"Intro", QUrl("qrc:/test/scenes/Intro.qml")},
                         {"Main Menu", QUrl("qrc:/test/scenes/Menu.qml")},
                         {"Broken", QUrl("qrc:/test/scenes/Broken.qml")}});
  }

  // Members are destroyed in reverse order, so scenes goes first, while the engine and container
  // it points to are still alive. Keep it declared last.
  FrameLoop loop;
  QQmlEngine engine;
  QQuickItem container;
  SceneManager scenes{&engine, &container};
};

}  // namespace

TEST_F(SceneManagerTest, LoadsAreDeferredToTheEndOfTheFrame) {
  QSignalSpy changed(&scenes, &SceneManager::activeSceneChanged);
  ASSERT_TRUE(scenes.LoadScene(0));
  // -1 stands for no active scene: the load was accepted but has not run yet.
  EXPECT_EQ(scenes.ActiveSceneIndex(), -1);
  loop.Step();
  EXPECT_EQ(scenes.ActiveSceneName(), "Intro");
  ASSERT_EQ(changed.count(), 1);
  // The signal's second argument is the new scene's index, 0 for Intro.
  EXPECT_EQ(changed.at(0).at(1).toInt(), 0);

  EXPECT_TRUE(scenes.LoadScene("Main Menu"));
  EXPECT_EQ(scenes.ActiveSceneName(), "Intro");
  loop.Step();
  EXPECT_EQ(scenes.ActiveSceneName(), "Main Menu");
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(SceneManagerTest, PersistentSingletonSurvivesReloadsAndNewcomersDestroyThemselves) {
  scenes.LoadScene("Main Menu");
  loop.Step();
  // Held weakly: a manager deleted and made anew (perhaps at the same address) must not pass.
  const QPointer<CountingManager> first = CountingManager::Instance();
  ASSERT_TRUE(first);
  first->label = "kept";
  loop.Step();
  const int updatesBefore = first->updates;

  for (int reload = 0; reload < 2; ++reload) {
    scenes.LoadScene("Main Menu");
    loop.Step();
    // The load lands in the step before; this one runs a full frame with the reloaded scene in
    // place.
    loop.Step();
  }
  ASSERT_TRUE(first) << "the first manager is still alive";
  EXPECT_EQ(CountingManager::Instance(), first.data());
  EXPECT_EQ(first->label, "kept");
  EXPECT_EQ(first->awakes, 1);
  EXPECT_GT(first->updates, updatesBefore);
  // One manager from the first load and one from each of two reloads make 3; the two newcomers are
  // destroyed, which leaves the first.
  EXPECT_EQ(CountingManager::created, 3);
  EXPECT_EQ(CountingManager::destroyed, 2);
  // The survivor must not hang below the scene root, or it would be deleted along with the scene.
  EXPECT_EQ(scenes.ActiveSceneRoot()->findChild<CountingManager*>(), nullptr);
}

TEST_F(SceneManagerTest, PersistentOverlaysKeepTheirBindingsAcrossLoads) {
  QQuickItem* overlay = scenes.CreatePersistent(QUrl("qrc:/test/scenes/Overlay.qml"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->parentItem(), scenes.PersistentLayer());
  for (int load = 0; load < 2; ++load) {
    scenes.LoadScene("Main Menu");
    loop.Step();
  }
  overlay->setProperty("source", 5);
  // Setting 5 and reading 10 shows that the overlay's binding is still evaluated after two scene
  // changes.
  EXPECT_EQ(overlay->property("mirror").toInt(), 10);
  EXPECT_EQ(scenes.CreatePersistent(QUrl("qrc:/test/scenes/Broken.qml")), nullptr);
}

TEST_F(SceneManagerTest, DestroyedWithALoadPendingLoadsNothing) {
  auto doomed = std::make_unique<SceneManager>(&engine, &container);
  doomed->SetBuildList({{"Intro", QUrl("qrc:/test/scenes/Intro.qml")}});
  ASSERT_TRUE(doomed->LoadScene(0));
  // The load is still pending here. The step that follows has no expectation of its own: it must
  // get through without reaching the deleted manager.
  doomed.reset();
  loop.Step();
}

TEST_F(SceneManagerTest, UnknownOrBrokenScenesAreReported) {
  LogCapture log;
  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  EXPECT_FALSE(scenes.LoadScene(7));
  QSignalSpy failed(&scenes, &SceneManager::sceneLoadFailed);
  // The name is in the build list, so the request is accepted; the fault in the QML appears only
  // when the step loads it.
  EXPECT_TRUE(scenes.LoadScene("Broken"));
  loop.Step();
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(scenes.ActiveSceneIndex(), -1);
  EXPECT_TRUE(log.Contains("NoSuchType"));
}

#include "SceneManagerTest.moc"

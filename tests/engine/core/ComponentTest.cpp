/*
 * Checks in which order and in which frame components get their lifecycle calls. A Lifecycle
 * appends its name and the call to a shared journal, which the fixture points at its own vector,
 * and the tests compare that list with the expected one. Frames pass only when a test calls
 * loop.Step(), so what happens between two steps can be told from what happens in them.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"

using namespace engine;

namespace {

// Null outside a running test, and Lifecycle writes through it unchecked, so no lifecycle call may
// arrive after TearDown.
std::vector<std::string>* journal = nullptr;

struct Lifecycle : Component {
  using Component::Component;
  std::string name = "c";
  int updates = 0;
  // Makes Update end in Destroy(), after the call is counted and logged, so the last frame still
  // shows its Update.
  bool destroyInUpdate = false;
  void Awake() override { journal->push_back(name + ".Awake"); }
  void OnEnable() override { journal->push_back(name + ".OnEnable"); }
  void Start() override { journal->push_back(name + ".Start"); }
  void Update() override {
    ++updates;
    journal->push_back(name + ".Update");
    if (destroyInUpdate) Destroy();
  }
  void OnDisable() override { journal->push_back(name + ".OnDisable"); }
  void OnDestroy() override { journal->push_back(name + ".OnDestroy"); }
};

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &events; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> events;
  FrameLoop loop;
};

}  // namespace

TEST_F(ComponentTest, LifecycleRunsInOrder) {
  auto* c = new Lifecycle;
  c->Wake();
  loop.Step();
  loop.Step();
  c->SetEnabled(false);
  loop.Step();
  c->SetEnabled(true);
  loop.Step();
  c->Destroy();
  loop.Step();
  // The first frame gives Start and Update, the second only Update, the disabled one nothing.
  // Enabling again repeats OnEnable but not Start, which comes once in a lifetime.
  EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.Update",
                                              "c.OnDisable", "c.OnEnable", "c.Update", "c.OnDisable",
                                              "c.OnDestroy"}));
  EXPECT_EQ(loop.ComponentCount(), 0);
}

TEST_F(ComponentTest, UninitialisedComponentWakesOnTheNextFrame) {
  auto* c = new Lifecycle;
  EXPECT_TRUE(events.empty());
  loop.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
  delete c;
}

TEST_F(ComponentTest, DestroyDuringUpdateIsDeferredAndSafe) {
  auto* a = new Lifecycle;
  a->name = "a";
  a->destroyInUpdate = true;
  auto* b = new Lifecycle;
  b->name = "b";
  // A QPointer turns null when its object is deleted, so it shows that the memory is gone by the
  // end of the frame, not just that OnDestroy ran.
  QPointer<Lifecycle> guard(a);
  a->Wake();
  b->Wake();
  loop.Step();
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(events,
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "a.Update",
                                      "b.Start", "b.Update", "a.OnDisable", "a.OnDestroy"}));
  loop.Step();
  EXPECT_EQ(b->updates, 2);
  delete b;
}

TEST_F(ComponentTest, InactiveParentsStopUpdates) {
  QQuickItem outer;
  auto* inner = new QQuickItem(&outer);
  inner->setParentItem(&outer);
  auto* c = new Lifecycle(inner);
  c->Wake();
  loop.Step();
  EXPECT_EQ(c->updates, 1);

  outer.setVisible(false);
  loop.Step();
  EXPECT_EQ(c->updates, 1);
  // Hiding the grandparent item is enough for OnDisable, although nobody called SetEnabled on the
  // component.
  EXPECT_EQ(events.back(), "c.OnDisable");

  outer.setVisible(true);
  loop.Step();
  EXPECT_EQ(c->updates, 2);

  auto* parentComponent = new Lifecycle;
  parentComponent->name = "p";
  auto* child = new Lifecycle(parentComponent);
  child->name = "k";
  parentComponent->Wake();
  child->Wake();
  // Disabled before the first frame, the parent keeps its woken child from updating even once.
  parentComponent->SetEnabled(false);
  loop.Step();
  EXPECT_EQ(child->updates, 0);
  delete parentComponent;
}

TEST_F(ComponentTest, DestroyObjectTakesItsComponentsWithIt) {
  auto* host = new QQuickItem;
  auto* c = new Lifecycle(host);
  c->Wake();
  QPointer<QQuickItem> guard(host);
  Component::DestroyObject(host);
  EXPECT_FALSE(guard.isNull()) << "destruction waits for the end of the frame";
  loop.Step();
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(events.back(), "c.OnDestroy");
}

// Components under a destroyed object hear OnDestroy in the order they were made, whatever the
// shape of the tree, and nothing outside that object is touched.
TEST_F(ComponentTest, DestroyObjectKeepsCreationOrderAndSparesOutsiders) {
  auto* host = new QObject;
  auto* first = new Lifecycle(host);
  first->name = "first";
  auto* second = new Lifecycle(host);
  second->name = "second";
  first->setParent(second);  // the tree now lists second before first
  Lifecycle outsider;
  outsider.name = "outsider";
  for (Component* c : {static_cast<Component*>(first), static_cast<Component*>(second), static_cast<Component*>(&outsider)})
    c->Wake();
  Component::DestroyObject(host);
  loop.Step();
  std::vector<std::string> destroyed;
  for (const std::string& e : events)
    if (e.ends_with(".OnDestroy")) destroyed.push_back(e);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"first.OnDestroy", "second.OnDestroy"}));
  EXPECT_FALSE(outsider.IsDestroyed());
  // The one component left is the outsider, which lives on the stack and has no parent.
  EXPECT_EQ(loop.ComponentCount(), 1);
}

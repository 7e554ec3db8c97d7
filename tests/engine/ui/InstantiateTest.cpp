/*
 * Checks that Instantiate builds a QML template under a parent item, finds an object of the asked
 * type in it, and cleans up when it cannot. Template turns a QML body into a component kept by the
 * fixture, and the tests pass it on with the root item that SetUp loaded.
 */
#include <QPointer>
#include <QQmlContext>

#include "UiFixture.h"
#include "engine/ui/ImageItem.h"
#include "engine/ui/Instantiate.h"

using namespace engine::ui;

namespace {

class InstantiateTest : public UiFixture {
 protected:
  void SetUp() override { Load("Item { width: 540; height: 960 }"); }

  QQmlComponent& Template(const QByteArray& body) {
    // Replacing the component destroys the one before, so a reference from an earlier call is dead
    // after the next.
    component = std::make_unique<QQmlComponent>(&qml);
    component->setData("import QtQuick\nimport Plumvale.Engine.Ui\n" + body, QUrl("qrc:/test/Template.qml"));
    return *component;
  }

  std::unique_ptr<QQmlComponent> component;
};

TEST_F(InstantiateTest, TheItemGoesUnderItsParentAndTheAskedTypeIsFoundInIt) {
  // The new variable already hides the fixture's root within its own initialiser, hence
  // `this->root`.
  const auto root = Instantiate<QQuickItem>(Template("Item { objectName: \"made\" }"), *this->root);
  ASSERT_TRUE(root) << root.error.toStdString();
  EXPECT_EQ(root.object, root.item);
  EXPECT_EQ(root.item->parentItem(), this->root);
  EXPECT_EQ(root.item->parent(), this->root);

  // Here the two results differ: `item` is the outermost Item, `object` the image nested inside
  // it.
  const auto inner = Instantiate<ImageItem>(Template("Item { Item { SpriteImage { objectName: \"picture\" } } }"), *this->root);
  ASSERT_TRUE(inner) << inner.error.toStdString();
  EXPECT_EQ(inner.object->objectName(), "picture");
  EXPECT_EQ(inner.item->parentItem(), this->root);
}

// Every failure says why, leaves nothing on screen, and what was begun is completed (its
// Component.onCompleted runs) before it is destroyed at the end of the frame.
TEST_F(InstantiateTest, FailuresAreCompletedBeforeTheyGoAndSayWhy) {
  struct Case {
    const char* body;
    const char* reason;
    bool completes;
  };
  const Case cases[] = {
      {"QtObject { Component.onCompleted: probe.objectName = \"completed\" }", "not an item", true},
      {"Item { Component.onCompleted: probe.objectName = \"completed\" }", "holds no engine::ui::ImageItem", true},
      {"Item { width: }", "could not be made", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    QObject probe;
    qml.rootContext()->setContextProperty("probe", &probe);
    const auto made = Instantiate<ImageItem>(Template(c.body), *root);
    EXPECT_FALSE(made);
    EXPECT_EQ(made.item, nullptr);
    EXPECT_TRUE(made.error.contains(QString::fromLatin1(c.reason))) << made.error.toStdString();
    EXPECT_EQ(probe.objectName() == "completed", c.completes);
    EXPECT_TRUE(root->childItems().isEmpty());
    // The failed object has left the screen but may still be a QObject child until the frame ends;
    // the QPointer turns null once it is deleted.
    QPointer<QObject> leftover = root->children().isEmpty() ? nullptr : root->children().last();
    loop.Step();
    EXPECT_TRUE(root->children().isEmpty());
    EXPECT_TRUE(leftover.isNull());
    // The root context outlives this pass, so it must let go of the probe before the probe is
    // destroyed.
    qml.rootContext()->setContextProperty("probe", nullptr);
  }
}

}  // namespace

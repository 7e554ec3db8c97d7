/*
 * Exercises UIScreenManager with elements declared in QML: showing, hiding, looking up by name and
 * category, and clicking buttons. Show and Hide start a change, the fixture's loop carries its
 * animation forward, and signal spies count what the element and the manager announce. Elements
 * come and go during some tests, to check that lookups follow what exists at that moment.
 */
#include <QSignalSpy>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/ButtonRef.h"
#include "engine/ui/ScreenElement.h"

using namespace engine::ui;

namespace {

class ScreenManagerTest : public UiFixture {
 protected:
  void SetUp() override {
    Load(R"(Item {
      ScreenElement { objectName: "wall"; elementName: "Wall"; category: "Menu"; duration: 0.25
        PvButton { objectName: "close"; text: "Close" } }
      ScreenElement { objectName: "base"; elementName: "Base"; category: "Menu"; startShown: true }
      PvToast { objectName: "toast"; elementName: "Toast"; category: "Utils"; autoHideAfter: 2 }
    })");
    wall = Find<ScreenElement>("wall");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use `wall`
    // without checking it.
    ASSERT_NE(wall, nullptr);
  }
  // Owned by the loaded root item, which the fixture deletes.
  ScreenElement* wall = nullptr;
};

}  // namespace

TEST_F(ScreenManagerTest, AnimatedShowAndHideReportBeginningAndEnd) {
  QSignalSpy showing(wall, &ScreenElement::showing), shown(wall, &ScreenElement::shown);
  QSignalSpy hiding(wall, &ScreenElement::hiding), hidden(wall, &ScreenElement::hidden);
  QSignalSpy managerShown(&screens, &UIScreenManager::elementShown);
  EXPECT_FALSE(wall->isVisible());
  EXPECT_FALSE(screens.IsShown("Wall", "Menu"));

  ASSERT_TRUE(screens.Show("Wall", "Menu"));
  EXPECT_TRUE(screens.IsShown("Wall", "Menu"));
  EXPECT_TRUE(wall->isVisible());
  EXPECT_EQ(showing.count(), 1);
  // The animation lasts 0.25 s, so 0.2 s falls inside it and the next 0.1 s passes its end.
  loop.Advance(0.2);
  EXPECT_EQ(shown.count(), 0) << "still animating at 0.2 s";
  EXPECT_GT(wall->opacity(), 0.0);
  EXPECT_LT(wall->opacity(), 1.0);
  loop.Advance(0.1);
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(managerShown.count(), 1);
  EXPECT_DOUBLE_EQ(wall->opacity(), 1.0);
  EXPECT_DOUBLE_EQ(wall->scale(), 1.0);

  // Showing again changes nothing and announces nothing.
  screens.Show("Wall", "Menu");
  loop.Advance(0.5);
  EXPECT_EQ(showing.count(), 1);
  EXPECT_EQ(shown.count(), 1);

  screens.Hide("Wall", "Menu");
  // The manager counts the element as hidden from the start of the fade, while the item stays
  // visible until its end.
  EXPECT_FALSE(screens.IsShown("Wall", "Menu"));
  EXPECT_EQ(hiding.count(), 1);
  EXPECT_TRUE(wall->isVisible()) << "visible while it fades out";
  loop.Advance(0.3);
  EXPECT_EQ(hidden.count(), 1);
  EXPECT_FALSE(wall->isVisible());
}

TEST_F(ScreenManagerTest, InstantShowAndHideReportAtOnce) {
  QSignalSpy shown(wall, &ScreenElement::shown), hidden(wall, &ScreenElement::hidden);
  screens.Show("Wall", "Menu", Animation::Instant);
  EXPECT_EQ(shown.count(), 1);
  EXPECT_DOUBLE_EQ(wall->opacity(), 1.0);
  screens.Hide("Wall", "Menu", Animation::Instant);
  EXPECT_EQ(hidden.count(), 1);
  EXPECT_FALSE(wall->isVisible());
  screens.Hide("Wall", "Menu", Animation::Instant);
  EXPECT_EQ(hidden.count(), 1) << "hiding a hidden element announces nothing";
}

TEST_F(ScreenManagerTest, ShowDuringHideTurnsBackWithoutAHiddenReport) {
  QSignalSpy shown(wall, &ScreenElement::shown), hidden(wall, &ScreenElement::hidden);
  // Gives the first of the two shown reports expected below. The Hide after it is animated, and
  // 0.1 s leaves it unfinished, so the second Show turns it back and reports shown again.
  screens.Show("Wall", "Menu", Animation::Instant);
  screens.Hide("Wall", "Menu");
  loop.Advance(0.1);
  screens.Show("Wall", "Menu");
  loop.Advance(0.5);
  EXPECT_EQ(hidden.count(), 0);
  EXPECT_EQ(shown.count(), 2);
  EXPECT_TRUE(wall->isVisible());
  EXPECT_DOUBLE_EQ(wall->opacity(), 1.0);
}

TEST_F(ScreenManagerTest, StartShownElementsAndAutoHidingToasts) {
  EXPECT_TRUE(screens.IsShown("Base", "Menu"));
  screens.Show("Toast", "Utils");
  // At 3 s in all, only 1.5 s have passed since the second Show, less than the 2 s the toast
  // stays. The last 1.0 s brings that to 2.5 s.
  loop.Advance(1.5);
  screens.Show("Toast", "Utils");  // a new message restarts the display time
  loop.Advance(1.5);
  EXPECT_TRUE(screens.IsShown("Toast", "Utils"));
  loop.Advance(1.0);
  EXPECT_FALSE(screens.IsShown("Toast", "Utils"));
}

TEST_F(ScreenManagerTest, UnknownElementsAreReportedAndDestroyedOnesForgotten) {
  // Must exist before the failing calls, to catch what they log.
  engine::LogCapture log;
  EXPECT_FALSE(screens.Show("Nope", "Menu"));
  // The name exists, but in another category: both have to match.
  EXPECT_FALSE(screens.Show("Wall", "Utils"));
  EXPECT_TRUE(log.Contains("Nope"));
  // Deleting a child also takes it out of its parent, so the fixture's later deletion of the root
  // does not free it twice.
  delete wall;
  EXPECT_EQ(screens.Find("Wall", "Menu"), nullptr);
  EXPECT_FALSE(screens.Hide("Wall", "Menu"));
}

TEST_F(ScreenManagerTest, NewerElementUnderTheSameNamesWinsUntilItGoes) {
  QQmlComponent component(&qml);
  component.setData("import Plumvale.Engine.Ui\nScreenElement { elementName: \"Wall\"; category: \"Menu\" }",
                    QUrl());
  // The object made has no parent, so the test owns it and can choose when it goes.
  std::unique_ptr<QObject> second(component.create());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(screens.Find("Wall", "Menu"), second.get());
  second.reset();
  EXPECT_EQ(screens.Find("Wall", "Menu"), wall);
}

TEST_F(ScreenManagerTest, PathsNameTheCategoryOnlyWhereNamesRepeat) {
  QQmlComponent component(&qml);
  component.setData(
      "import Plumvale.Engine.Ui\nScreenElement { elementName: \"Wall\"; category: \"Drawing\" }", QUrl());
  std::unique_ptr<QObject> drawingWall(component.create());
  ASSERT_NE(drawingWall, nullptr);
  // Wall exists in two categories, so both entries carry theirs; Base and Toast are unique and
  // stay bare. The list comes sorted.
  EXPECT_EQ(screens.Paths(), QStringList({"Base", "Drawing/Wall", "Menu/Wall", "Toast"}));
  QObject* toast = Find("toast");
  // A full path works even where the bare name would do, as with Utils/Toast. A bare name shared
  // by two elements finds neither, and a wrong category is not forgiven.
  const struct {
    const char* path;
    QObject* element;
  } cases[] = {
      {"Toast", toast},  {"Utils/Toast", toast},  {"Menu/Wall", wall}, {"Drawing/Wall", drawingWall.get()},
      {"Wall", nullptr}, {"Menu/Toast", nullptr}, {"Nope", nullptr},   {"", nullptr}};
  for (const auto& c : cases) EXPECT_EQ(screens.FindByPath(QString::fromUtf8(c.path)), c.element) << c.path;
  drawingWall.reset();
  EXPECT_EQ(screens.FindByPath("Wall"), wall) << "the name is unique again";
}

TEST_F(ScreenManagerTest, PerformClickActsOnlyOnInteractableShownButtons) {
  auto* button = Find("close");
  int clicks = 0;
  ButtonRef(button).OnClick(root, [&] { ++clicks; });
  EXPECT_FALSE(screens.PerformClick(button)) << "its screen is hidden";
  screens.Show("Wall", "Menu", Animation::Instant);
  EXPECT_TRUE(screens.PerformClick(button));
  ButtonRef(button).SetInteractable(false);
  EXPECT_FALSE(screens.PerformClick(button));
  // Only the one accepted call clicked; the refused ones did not reach the handler.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(screens.PerformClick(wall)) << "not a button";
}

TEST_F(ScreenManagerTest, QmlReachesTheManagerTheProgramMade) {
  QQmlComponent component(&qml);
  component.setData("import QtQml\nimport Plumvale.Engine.Ui\nQtObject { property var manager: UIScreenManager }",
                    QUrl(QStringLiteral("qrc:/test/SingletonProbe.qml")));
  std::unique_ptr<QObject> probe(component.create());
  ASSERT_NE(probe, nullptr) << component.errorString().toStdString();
  // Compares addresses: QML must get the fixture's own manager, not a second one made by the
  // engine.
  EXPECT_EQ(probe->property("manager").value<QObject*>(), &screens);
}

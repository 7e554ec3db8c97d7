/*
 * Tests small widgets by building a QML snippet around each, finding them by object name and
 * stepping a frame loop by hand. The fixture owns the loop, the QML engine and the loaded root
 * item. A test loads its snippet first, steps the loop, then acts on the widget and reads item
 * properties back. Animations and press windows are therefore measured in the loop time that the
 * test supplies.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

#include "app/core/Loading.h"
#include "app/core/MirelDoubleClick.h"
#include "app/core/VornCheckMarkMover.h"
#include "app/core/VornGridSizeAdjuster.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/Install.h"

using namespace app;

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() {
    engine::ui::Install(qml);
  }
  // The tree is deleted and one more frame is run while the engine and loop still exist, since
  // members are destroyed after this body. Deleting a null root is harmless.
  ~WidgetsTest() override {
    delete root;
    loop.Step();
  }
  // Call this once per test, as root holds, and the destructor deletes, just the last tree. A
  // snippet that does not compile records a failure and returns null, without stopping the test.
  QQuickItem* Load(const QByteArray& body) {
    QQmlComponent component(&qml);
    component.setData("import QtQuick\nimport Plumvale.Core\n" + body, QUrl("qrc:/test/Widgets.qml"));
    root = qobject_cast<QQuickItem*>(component.create());
    EXPECT_NE(root, nullptr) << component.errorString().toStdString();
    return root;
  }
  // findChild looks below the root and not at the root itself, so the snippets wrap a named object
  // in an outer item.
  template <class T>
  T* Find(const char* name) const {
    return root->findChild<T*>(QString::fromLatin1(name));
  }

  // Declared before the engine, so it is destroyed after it.
  engine::FrameLoop loop;
  QQmlEngine qml;
  QQuickItem* root = nullptr;
};

}  // namespace

TEST_F(WidgetsTest, ProgressBarLightsSegmentsUpToItsTargetOnly) {
  Load(R"(Row {
    Loading { objectName: "bar"; bars: [s0, s1, s2, s3, s4, s5, s6, s7, s8, s9] }
    Item { id: s0 } Item { id: s1 } Item { id: s2 } Item { id: s3 } Item { id: s4 }
    Item { id: s5 } Item { id: s6 } Item { id: s7 } Item { id: s8 } Item { id: s9 }
  })");
  auto* bar = Find<Loading>("bar");
  ASSERT_NE(bar, nullptr);
  loop.Step();
  EXPECT_EQ(Loading::instance, bar);
  const auto items = root->childItems();
  auto lit = [&] {
    int count = 0;
    for (auto* item : items) count += item->isVisible() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(lit(), 1);  // segment 0 is always shown

  // Half of ten segments points at index 5, so with segment 0 counted at most six may light.
  bar->SetLoad(0.5);
  int previous = lit();
  bool grewGradually = false;
  for (int frame = 0; frame < 600; ++frame) {
    loop.Step(1.0 / 30);
    const int now = lit();
    EXPECT_GE(now, previous);
    EXPECT_LE(now, 6) << "a segment beyond index 5 lit";
    // Counts only a rise between the ends, such as 2 to 3. A jump straight from 1 to 6 would leave
    // the flag false.
    if (now > previous && now < 6 && previous > 1) grewGradually = true;
    previous = now;
  }
  EXPECT_TRUE(grewGradually);
  EXPECT_GE(lit(), 5);

  bar->SetLoad(0);
  // Going back to zero takes effect at once, with no frame in between.
  EXPECT_EQ(bar->PosNow(), 0);
  EXPECT_EQ(lit(), 1);
}

TEST_F(WidgetsTest, DoublePressWithinHalfASecond) {
  Load(R"(Item { MirelDoubleClick { objectName: "dc" } })");
  auto* detector = Find<MirelDoubleClick>("dc");
  ASSERT_NE(detector, nullptr);
  QSignalSpy fired(detector, &MirelDoubleClick::doubleClick);
  loop.Step();

  detector->OnPointerDown();
  loop.Advance(0.3, 0.05);
  detector->OnPointerDown();
  EXPECT_EQ(fired.count(), 1);

  // A third press right after starts a new window rather than firing again.
  detector->OnPointerDown();
  EXPECT_EQ(fired.count(), 1);
  loop.Advance(0.6, 0.05);
  detector->OnPointerDown();  // 0.6 s after the previous press: a first press again
  EXPECT_EQ(fired.count(), 1);
  loop.Advance(0.2, 0.05);
  detector->OnPointerUp();  // releases do nothing
  // This comes 0.2 s after the press that opened the current window, so it completes a pair and
  // the count goes from 1 to 2.
  detector->OnPointerDown();
  EXPECT_EQ(fired.count(), 2);
}

TEST_F(WidgetsTest, GridCellsShareTheWidthBetweenSpacingAndPadding) {
  Load(R"(Item {
    width: 1000
    Item {
      id: grid
      property int columns: 3
      property real columnSpacing: 10
      property real leftPadding: 20
      property real rightPadding: 20
      property real cellWidth: 100
      property real cellHeight: 150
    }
    VornGridSizeAdjuster { objectName: "square"; grid: grid }
  })");
  loop.Step();
  // Padding takes 20 + 20 and spacing another 40, which is four times the 10 and not just the two
  // gaps between three columns. That leaves 920 / 3, about 306.67 per cell.
  const double expected = (1000.0 - 40 - 40) / 3;
  QObject* grid = root->childItems().first();
  EXPECT_DOUBLE_EQ(grid->property("cellWidth").toDouble(), expected);
  EXPECT_DOUBLE_EQ(grid->property("cellHeight").toDouble(), expected);

  auto* keeping = new VornGridSizeAdjuster(root);
  keeping->setProperty("grid", QVariant::fromValue(qobject_cast<QQuickItem*>(grid)));
  keeping->setProperty("maintainAspectRatio", true);
  // The first adjuster has made the cells square, so the 100 by 150 size is put back before Wake
  // to give a ratio of 1.5. The height then becomes 460.
  grid->setProperty("cellWidth", 100);
  grid->setProperty("cellHeight", 150);
  keeping->Wake();
  loop.Step();
  EXPECT_DOUBLE_EQ(grid->property("cellHeight").toDouble(), expected * 1.5);
}

TEST_F(WidgetsTest, CheckMarkSlidesUnderTheChosenLabel) {
  Load(R"(Item {
    Item { id: label; width: 120 }
    Item { objectName: "marker"; VornCheckMarkMover { objectName: "mover"; labelRect: label } }
  })");
  auto* mover = Find<VornCheckMarkMover>("mover");
  auto* marker = Find<QQuickItem>("marker");
  loop.Step();
  mover->MoveCheckMark(2);
  loop.Advance(0.15, 0.05);
  // Choice 2 lies two label widths along, 2 * 120 = 240. After 0.15 s the marker must be on its
  // way, and after 0.35 s exactly there.
  EXPECT_GT(marker->x(), 0);
  EXPECT_LT(marker->x(), 240);
  loop.Advance(0.2, 0.05);
  EXPECT_DOUBLE_EQ(marker->x(), 240);
}

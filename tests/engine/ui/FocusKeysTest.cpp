/*
 * Sends key presses to a real, active window and checks which item ends up with the focus and what
 * gets pressed. The tests give an item focus with the Tab reason, as if the user had tabbed to it,
 * send keys through the window and read back the focused item's object name. Each test has an
 * Input object built over a frame loop and the window. The first fixture works on a scrolling grid
 * and a slider, the second on a modal popup covering a button.
 */
#include <QSignalSpy>
#include <QTest>

#include "engine/ui/Input.h"
#include "engine/ui/ScreenElement.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A window's controls by keyboard: a scrolling grid of buttons three across, a slider, and a
// button that counts its presses.
class FocusKeysTest : public UiFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load(R"(
Item {
    width: 540; height: 960
    property int presses: 0
    PvButton { objectName: "first"; text: "First"; onClicked: parent.presses++ }
    Flickable {
        objectName: "scroll"
        y: 60; width: 540; height: 300
        contentHeight: grid.height
        Grid {
            id: grid
            columns: 3
            Repeater {
                model: 12
                PvButton { required property int index; objectName: "cell" + index; text: "Cell " + index; width: 180; height: 100 }
            }
        }
    }
    PvSlider { objectName: "slider"; y: 400; stepSize: 0.1 }
}
)"));
    window.requestActivate();
    // An item has active focus only while its window is active, so keys sent earlier could miss
    // their target. A failed assertion here also keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&window, key, modifiers); }
  // Gives an empty name when nothing has focus, so a comparison fails instead of a null item being
  // read.
  QString Focused() const { return window.activeFocusItem() ? window.activeFocusItem()->objectName() : QString(); }
  // By the item tree: a Repeater's items are not its QObject children.
  static QQuickItem* Item(QQuickItem* under, const QString& name) {
    // Searches depth first, starting with the given item itself, and returns the first match, or
    // null if there is none.
    if (under->objectName() == name) return under;
    for (QQuickItem* child : under->childItems())
      if (QQuickItem* found = Item(child, name)) return found;
    return nullptr;
  }
  void FocusByTab(const char* name) {
    QQuickItem* item = Item(root, QLatin1String(name));
    ASSERT_TRUE(item) << name;
    // The reason matters: Qt Quick Controls set visualFocus only for focus gained by keyboard.
    item->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focused(), QLatin1String(name));
  }

  // Declared before input, which is built from it, and so destroyed after it.
  engine::FrameLoop frames;
  engine::ui::Input input{frames, &window};
};

TEST_F(FocusKeysTest, EnterPressesTheFocusedButtonAsSpaceDoes) {
  FocusByTab("first");
  Key(Qt::Key_Return);
  // The keypad's Enter is a different Qt key from Return, so the three presses cover three
  // separate keys.
  Key(Qt::Key_Enter, Qt::KeypadModifier);
  Key(Qt::Key_Space);
  EXPECT_EQ(root->property("presses").toInt(), 3);
}

TEST_F(FocusKeysTest, ArrowsMoveInReadingOrderAndBetweenRows) {
  FocusByTab("cell4");
  // Each move starts where the last one ended. With three columns, Right from cell5 at the end of
  // its row goes on to cell6 in the next, and Left comes back. Up from cell2, in the top row,
  // leaves the focus where it is.
  const struct {
    Qt::Key key;
    const char* to;
  } moves[] = {{Qt::Key_Right, "cell5"}, {Qt::Key_Right, "cell6"}, {Qt::Key_Left, "cell5"}, {Qt::Key_Up, "cell2"},
               {Qt::Key_Up, "cell2"},    {Qt::Key_Down, "cell5"}, {Qt::Key_Down, "cell8"}, {Qt::Key_Left, "cell7"}};
  for (const auto& move : moves) {
    Key(move.key);
    EXPECT_EQ(Focused(), QLatin1String(move.to)) << QTest::toString(move.key);
  }
  EXPECT_TRUE(window.activeFocusItem()->property("visualFocus").toBool()) << "the ring shows";
}

// What the keyboard moves to comes into view; the slider keeps its arrows for itself.
TEST_F(FocusKeysTest, KeyboardFocusIsScrolledIntoViewAndSlidersKeepTheirArrows) {
  auto* scroll = Find<QQuickItem>("scroll");
  FocusByTab("cell4");
  // Two presses reach cell10 by way of cell7; the other four must stay there, as it is in the last
  // row.
  for (int i = 0; i < 6; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(Focused(), QStringLiteral("cell10"));
  // Four rows of 100 make 400 of content in a view of 300, so the end is reached at 100.
  EXPECT_DOUBLE_EQ(scroll->property("contentY").toDouble(), 400 - 300) << "the last row just shows";
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(Focused(), QStringLiteral("cell4"));
  // cell4 lies at 100 to 200 in the content and the view shows 100 to 400, so no scrolling is
  // needed.
  EXPECT_DOUBLE_EQ(scroll->property("contentY").toDouble(), 100) << "a row in view moves nothing";
  Key(Qt::Key_Up);
  EXPECT_DOUBLE_EQ(scroll->property("contentY").toDouble(), 0) << "the first row comes back";

  FocusByTab("slider");
  auto* slider = Find<QQuickItem>("slider");
  Key(Qt::Key_Right);
  EXPECT_EQ(Focused(), QStringLiteral("slider"));
  // Right has to raise the value and leave the focus on the slider, rather than move on to another
  // control.
  EXPECT_GT(slider->property("value").toDouble(), 0);
}

}  // namespace

namespace {

class ModalFocusTest : public UiFixture {};

// A popup over the screen keeps the keyboard: Tab goes round its two buttons, a key meant for the
// button under it presses nothing, and once it is gone Tab reaches everything again.
TEST_F(ModalFocusTest, AModalElementKeepsTheKeyboardInside) {
  engine::FrameLoop frames;
  engine::ui::Input input{frames, &window};
  ASSERT_TRUE(Load(R"(
Item {
    width: 540; height: 960
    property int under: 0
    PvButton { objectName: "under"; text: "Under"; onClicked: parent.under++ }
    ScreenElement {
        objectName: "popup"
        modal: true
        transition: ScreenElement.None
        width: 540; height: 960
        Row {
            y: 400
            PvButton { objectName: "ok"; text: "OK" }
            PvButton { objectName: "cancel"; text: "Cancel" }
        }
    }
}
)"));
  window.requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* popup = Find<engine::ui::ScreenElement>("popup");
  auto* under = Find<QQuickItem>("under");
  // The button gets the focus before the popup opens, so the popup has to take the keyboard away
  // from it.
  under->forceActiveFocus(Qt::TabFocusReason);
  popup->Show(engine::ui::Animation::Instant);
  const auto focused = [&] { return window.activeFocusItem() ? window.activeFocusItem()->objectName() : QString(); };

  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_EQ(root->property("under").toInt(), 0) << "nothing under the popup is pressed";
  QStringList visited;
  // Four Tabs over two buttons make two full rounds, which shows that the focus wraps instead of
  // leaving the popup.
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(&window, Qt::Key_Tab);
    visited << focused();
  }
  EXPECT_EQ(visited, QStringList({"ok", "cancel", "ok", "cancel"}));
  // The last Tab ended on cancel, so one step back is ok.
  QTest::keyClick(&window, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), QStringLiteral("ok"));

  popup->Hide(engine::ui::Animation::Instant);
  // Focus is put back by hand; the press that did nothing under the popup must now count once.
  under->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_EQ(root->property("under").toInt(), 1);
}

}  // namespace

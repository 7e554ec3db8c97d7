/*
 * Drives a QML ListView and a PagedView through their Ref wrappers and checks which cells are
 * bound and returned. A RecordingCell inside each delegate writes to the shared journal whenever
 * it is told of a row. A test clears the journal, changes the list, calls Settle and then reads
 * what was written.
 */
#include <QtQml>

#include "UiFixture.h"
#include "engine/ui/PagedViewRef.h"
#include "engine/ui/RecyclingListRef.h"

using namespace engine::ui;

namespace {

// Global because QML creates the cells and no test can hand them a journal; SetUp empties it for
// each test.
std::vector<std::string> journal;

// A cell component as the app writes them: told its row when bound, told when pooled.
class RecordingCell : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void ScrollCellIndex(int idx) {
    index = idx;
    journal.push_back("bind " + std::to_string(idx));
  }
  // Reports the row bound last, as pooling passes no index.
  Q_INVOKABLE void ScrollCellReturn() { journal.push_back("return " + std::to_string(index)); }
  int index = -1;
};

// Searching backwards from position 0 can match only at the start, so this counts entries
// beginning with the prefix.
int Count(const std::string& prefix) {
  return int(std::count_if(journal.begin(), journal.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
}

class RecyclingListTest : public UiFixture {
 protected:
  void SetUp() override {
    // QML types are registered for the whole process, while SetUp runs once per test.
    static bool registered = false;
    if (!registered) qmlRegisterType<RecordingCell>("PlumvaleUiTest", 1, 0, "RecordingCell");
    registered = true;
    journal.clear();
    Load(R"(
      import PlumvaleUiTest
      Item {
        width: 540; height: 960
        ListView {
          objectName: "list"; width: 300; height: 500; reuseItems: true; cacheBuffer: 0
          delegate: ScrollCell { width: 300; height: 100; RecordingCell {} }
        }
        PagedView { objectName: "pages"; width: 300; height: 200; model: 4
          delegate: Rectangle { width: 300; height: 200 } }
      }
    )");
    list = RecyclingListRef(Find("list"));
  }

  // Lays out at once, then handles queued events. Deferred deletions are sent explicitly, because
  // processEvents alone can leave them waiting when no event loop runs.
  void Settle() {
    list.ForceLayout();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  RecyclingListRef list;
};

}  // namespace

TEST_F(RecyclingListTest, ResetRefillsFromTheTopAndExtendKeepsThePlace) {
  ASSERT_TRUE(list.IsValid());

  list.Reset(20);
  Settle();
  // Fatal, because the next check reads five entries: a height of 500 holds five rows of 100.
  ASSERT_GE(journal.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 5),
            (std::vector<std::string>{"bind 0", "bind 1", "bind 2", "bind 3", "bind 4"}));

  // Scrolling down pools the cells that left at the top and binds them to the rows coming in.
  journal.clear();
  // Three rows of 100 scroll away, so rows 3 to 7 now fill the view.
  Find("list")->setProperty("contentY", 300);
  Settle();
  EXPECT_GE(Count("return "), 2);
  EXPECT_GE(Count("bind "), Count("return ")) << "the pooled cells came back for the new rows";
  for (const char* entry : {"return 0", "return 1", "bind 6", "bind 7"})
    EXPECT_NE(std::find(journal.begin(), journal.end(), entry), journal.end()) << entry;

  journal.clear();
  list.Extend(40);
  Settle();
  EXPECT_DOUBLE_EQ(Find("list")->property("contentY").toDouble(), 300) << "extending keeps the scroll position";
  EXPECT_EQ(list.Count(), 40);
  EXPECT_TRUE(journal.empty()) << "cells on screen stay bound";

  journal.clear();
  list.Reset(10);
  Settle();
  EXPECT_DOUBLE_EQ(Find("list")->property("contentY").toDouble(), 0) << "a reset starts again at the top";
  EXPECT_EQ(list.Count(), 10);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "bind 0"), journal.end());
  EXPECT_GE(Count("return "), 5) << "every cell of the old rows heard that its row is gone";

  list.Clear();
  Settle();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_DOUBLE_EQ(list.NormalizedPosition().y(), 1.0);
}

TEST_F(RecyclingListTest, PagedViewReportsItsPage) {
  PagedViewRef pages(Find("pages"));
  std::vector<int> seen;
  pages.OnPageChanged(root, [&](int page) { seen.push_back(page); });
  EXPECT_EQ(pages.PageCount(), 4);
  EXPECT_EQ(pages.CurrentPage(), 0);
  pages.GoToPage(2, Animation::Instant);
  EXPECT_EQ(pages.CurrentPage(), 2);
  // One jump gives one report, and the page shown at the start gives none.
  EXPECT_EQ(seen, std::vector<int>{2});
  pages.GoToPage(9, Animation::Instant);
  EXPECT_EQ(pages.CurrentPage(), 3) << "clamped to the last page";
}

#include "RecyclingListTest.moc"

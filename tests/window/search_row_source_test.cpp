// A right click on a search result over a real traversal: within the traversal its rows were
// copied from, it leads back to the source row; once a new traversal has replaced that list, the
// kept number would name another chain, so it selects no row of the new list and says so.

#include <QtTest>

#include "result_rows.h"
#include "search_driver.h"
#include "traversal_window.h"
#include "window/tab_control.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

using Rows = std::vector<int>;

TabControl& Tab(MainWindow& window) {
  return *window.Find<TabControl>(kResultTabs);
}

void RightClick(MainWindow& window, int searchRow) {
  Tab(window).SetCurrentPage(2);
  ResultListView& list = SearchList(window);
  list.scrollTo(list.model()->index(searchRow - 1, 1));
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, CellCentre(list, searchRow, 2));
}

}  // namespace

class SearchRowSourceTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TargetProcess> target_;
  std::unique_ptr<TraversalWindow> w_;
  std::unique_ptr<RecordedBoxes> boxes_;

  MainWindow& Window() { return w_->Window(); }

  // Sweeps [[400000]+10]+first, +first+4, ... over 64 rows.
  bool Traverse(const QString& first) {
    w_->Offsets({"10", first});
    return w_->Run();
  }

  // The rows whose bytes hold 88 77: the two at 0x600064 and 0x600068 in the target's page.
  bool Search() {
    ChooseView(ValueView::kByteArray);
    ChooseMode(SearchMode::kContains);
    TypeSearchBoxes(Window(), "8877", "");
    ClickButton(Window(), kStartSearchButton);
    return WaitUntilWorkerDone();
  }

  // The first list's row that the click led to, checked against the copy's chain.
  void ExpectLedTo(int searchRow, int source) {
    QCOMPARE(SelectedRows(TraversalList(Window())), Rows{source});
    QCOMPARE(TopRow(TraversalList(Window())), source);
    QCOMPARE(w_->Cell(source, 1), SearchList(Window()).Model().CellText(searchRow, 1));
    QCOMPARE(SelectedRows(SearchList(Window())), Rows{searchRow});
    QCOMPARE(Tab(Window()).CurrentPage(), 1);
  }

 private slots:
  void init() {
    target_ = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(*target_);
    w_ = std::make_unique<TraversalWindow>(*target_);
    boxes_ = std::make_unique<RecordedBoxes>();
    w_->Type(kBaseBox, "400000");
    w_->Sweep(1, true, 2, "64", "4");
    Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
  }

  void cleanup() {
    if (w_ != nullptr) Window().close();
    w_.reset();
    boxes_.reset();
    target_.reset();
  }

  void withinOneTraversalARightClickLeadsBackToTheSource() {
    QVERIFY(Traverse("0"));
    QVERIFY(Search());
    QCOMPARE(SearchSourceRows(Window()), std::vector<std::int32_t>({26, 27}));
    RightClick(Window(), 2);
    ExpectLedTo(2, 27);

    // A search run again over the same rows, and a traversal refused by its checks, which leaves
    // the list as it was, change nothing.
    QVERIFY(Search());
    w_->Type(kBaseBox, "");
    QVERIFY(w_->Run());
    QCOMPARE(boxes_->requests.size(), 1u);
    QCOMPARE(ToDisplay(boxes_->requests[0].message), QStringLiteral("基址为空"));
    RightClick(Window(), 1);
    ExpectLedTo(1, 26);
    QCOMPARE(boxes_->requests.size(), 1u);
  }

  void afterANewTraversalARightClickSelectsNoRowAndSaysSo() {
    QVERIFY(Traverse("0"));
    QVERIFY(Search());
    QCOMPARE(SearchSourceRows(Window()), std::vector<std::int32_t>({26, 27}));
    QCOMPARE(w_->Cell(26, 1), std::string("[[400000]+10]+64"));

    // The new list starts 4 bytes further on: its row 26 is another chain.
    QVERIFY(Traverse("4"));
    QCOMPARE(w_->Cell(26, 1), std::string("[[400000]+10]+68"));
    TraversalList(Window()).selectRow(2);
    RightClick(Window(), 1);
    QCOMPARE(SelectedRows(TraversalList(Window())), Rows{});
    QCOMPARE(SelectedRows(SearchList(Window())), Rows{1});
    QCOMPARE(Tab(Window()).CurrentPage(), 2);
    QCOMPARE(boxes_->requests.size(), 1u);
    const MessageBoxRequest& box = boxes_->requests[0];
    QCOMPARE(ToDisplay(box.title), QStringLiteral("警告:"));
    QCOMPARE(ToDisplay(box.message), QStringLiteral("源列表已重新遍历"));
    QCOMPARE(box.buttons.size(), 1u);
    QCOMPARE(ToDisplay(box.buttons[0]), QStringLiteral("确认"));

    // A search of the new list leads back into it again.
    QVERIFY(Search());
    QCOMPARE(SearchSourceRows(Window()), std::vector<std::int32_t>({25, 26}));
    RightClick(Window(), 2);
    ExpectLedTo(2, 26);
    QCOMPARE(boxes_->requests.size(), 1u);
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::SearchRowSourceTest;
VELMORA_WINDOW_TEST_MAIN(SearchRowSourceTest)
#include "search_row_source_test.moc"

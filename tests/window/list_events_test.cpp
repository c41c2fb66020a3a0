// The mouse on the result lists: a left double-click puts the cell's text on the clipboard as the
// user sees it, a right click on a search result leads back to its source row in the first list
// (or says that its list is gone), and the mouse entering a list gives it the focus.

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "main_window_fixture.h"
#include "recorded_boxes.h"
#include "result_rows.h"
#include "state/globals.h"
#include "tests/window_logic/bytes_literal.h"
#include "window/tab_control.h"
#include "window/texts.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

TabControl& Tab(MainWindow& window) {
  return *window.Find<TabControl>(kResultTabs);
}

ResultListView& ListNumbered(MainWindow& window, int number) {
  return number == 1 ? TraversalList(window) : SearchList(window);
}

// Shows the list's page and brings the cell into view, so the mouse can reach it.
QPoint BringIntoView(MainWindow& window, int listNumber, int row, int column) {
  Tab(window).SetCurrentPage(listNumber);
  ResultListView& list = ListNumbered(window, listNumber);
  list.scrollTo(list.model()->index(row - 1, column - 1));
  return CellCentre(list, row, column);
}

// Moves the mouse through the window system, which tells the widgets it leaves and enters.
void MoveMouseOnto(MainWindow& window, const QWidget& widget) {
  QTest::mouseMove(window.windowHandle(), widget.mapTo(&window, widget.rect().center()));
}

void RightClick(MainWindow& window, int searchRow) {
  const QPoint cell = BringIntoView(window, 2, searchRow, 2);
  QTest::mouseClick(SearchList(window).viewport(), Qt::RightButton, {}, cell);
}

}  // namespace

class ListEventsTest : public QObject {
  Q_OBJECT

 private:
  FakeProcessPort port_;
  std::unique_ptr<MainWindow> window_;

  MainWindow& Window() {
    window_ = MakeWindow(port_);
    ShowValueViews(*window_);
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("the window was not exposed");
    return *window_;
  }

  // The first list holds `count` numbered rows; the search list one copy of each source row.
  MainWindow& WindowWithSearchResults(int count, std::initializer_list<int> sources) {
    MainWindow& window = Window();
    TraversalList(window).Model().AppendRows(NumberedRows(count));
    std::vector<ResultRow> copies;
    for (int source : sources) {
      copies.push_back({TraversalList(window).Model().Row(source).chain, {}, source});
    }
    SearchList(window).Model().AppendRows(std::move(copies));
    return window;
  }

 private slots:
  void init() { port_.processes = SampleProcesses(); }
  void cleanup() { window_.reset(); }

  void aDoubleClickCopiesTheCellAsShown_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("copied");
    // Rows of both lists: 1 "ABCD" in UTF-16, 2 eight zero bytes, 3 eight FF, 4 "你" in GBK.
    QTest::newRow("chain") << 1 << 1 << 1 << "[[400000]+10]+4";
    QTest::newRow("two bytes") << 1 << 1 << 3 << "65|65";
    QTest::newRow("four bytes, signed|unsigned") << 1 << 3 << 4 << "-1|4294967295";
    QTest::newRow("UNICODE without the marker") << 1 << 1 << 10 << "&#65;&#66;&#67;";
    QTest::newRow("ASCII of GBK bytes") << 1 << 4 << 9 << "你";
    QTest::newRow("empty ASCII of a zero row") << 1 << 2 << 9 << "";
    QTest::newRow("empty UNICODE of a zero row") << 1 << 2 << 10 << "";
    QTest::newRow("search: two bytes") << 2 << 1 << 3 << "65|65";
    QTest::newRow("search: UNICODE of a zero row") << 2 << 2 << 10 << "&#0;&#0;&#0;";
    QTest::newRow("search: chain") << 2 << 4 << 1 << "[400000]+C";
  }

  void aDoubleClickCopiesTheCellAsShown() {
    QFETCH(int, list);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, copied);
    MainWindow& window = Window();
    const std::vector<ResultRow> rows = {{"[[400000]+10]+4", B8("41 00 42 00 43 00 44 00"), 1},
                                         {"700000", B8("00 00 00 00 00 00 00 00"), 2},
                                         {"[400000]+10", B8("FF FF FF FF FF FF FF FF"), 3},
                                         {"[400000]+C", B8("C4 E3 00 00 00 00 00 00"), 4}};
    TraversalList(window).Model().AppendRows(rows);
    SearchList(window).Model().AppendRows(rows);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(QStringLiteral("what was there before"));
    QCOMPARE(clipboard.text(), QStringLiteral("what was there before"));

    const QPoint cell = BringIntoView(window, list, row, column);
    QTest::mouseDClick(ListNumbered(window, list).viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(clipboard.text(), copied);
  }

  void aRightClickOnASearchResultLeadsBackToItsSourceRow() {
    MainWindow& window = WindowWithSearchResults(300, {37, 250});
    TraversalList(window).selectRow(0);
    RightClick(window, 2);
    QCOMPARE(SelectedRows(TraversalList(window)), std::vector<int>{250});
    QCOMPARE(TopRow(TraversalList(window)), 250);
    QCOMPARE(SelectedRows(SearchList(window)), std::vector<int>{2});
    QCOMPARE(Tab(window).CurrentPage(), 1);

    RightClick(window, 1);
    QCOMPARE(SelectedRows(TraversalList(window)), std::vector<int>{37});
    QCOMPARE(TopRow(TraversalList(window)), 37);
    QCOMPARE(SelectedRows(SearchList(window)), std::vector<int>{1});
    QCOMPARE(Tab(window).CurrentPage(), 1);
  }

  // A new traversal empties the first list; the search results keep the numbers of rows of the
  // list they were copied from, which now name other chains or none. A right click selects no
  // row of the new list and says why.
  void aSourceRowOfAListThatIsGoneLeadsNowhere() {
    RecordedBoxes boxes;
    MainWindow& window = WindowWithSearchResults(300, {250, 5});
    TraversalList(window).selectRow(249);
    TraversalList(window).Model().Clear();
    TraversalList(window).Model().AppendRows(NumberedRows(10));
    TraversalList(window).selectRow(2);

    // Source 250 lies past the new list's end, source 5 within it.
    for (int searchRow : {1, 2}) {
      RightClick(window, searchRow);
      QCOMPARE(SelectedRows(TraversalList(window)), std::vector<int>{});
      QCOMPARE(TopRow(TraversalList(window)), 1);
      QCOMPARE(SelectedRows(SearchList(window)), std::vector<int>{searchRow});
      QCOMPARE(Tab(window).CurrentPage(), 2);
    }
    QCOMPARE(boxes.requests.size(), 2u);
    for (const MessageBoxRequest& box : boxes.requests) {
      QCOMPARE(ToDisplay(box.title), QStringLiteral("警告:"));
      QCOMPARE(ToDisplay(box.message), QStringLiteral("源列表已重新遍历"));
    }
  }

  void theMouseEnteringAListGivesItTheFocus() {
    MainWindow& window = WindowWithSearchResults(20, {3});
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto& base = *window.Find<QLineEdit>(kBaseBox);
    base.setFocus();
    QTRY_VERIFY(base.hasFocus());

    ResultListView& traversalList = TraversalList(window);
    MoveMouseOnto(window, *traversalList.viewport());
    QTRY_VERIFY(traversalList.hasFocus());

    // Out of the list and back onto the base box: the focus stays until another list is entered.
    MoveMouseOnto(window, base);
    QVERIFY(traversalList.hasFocus());
    Tab(window).SetCurrentPage(2);
    ResultListView& searchList = SearchList(window);
    MoveMouseOnto(window, *searchList.viewport());
    QTRY_VERIFY(searchList.hasFocus());
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::ListEventsTest;
VELMORA_WINDOW_TEST_MAIN(ListEventsTest)
#include "list_events_test.moc"

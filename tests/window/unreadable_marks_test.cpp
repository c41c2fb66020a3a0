// Rows and watched values that could not be read, against the helper target: they keep their
// zero texts, which the search compares as any other, but are drawn grey with a tip that says
// so, in the first list, in the search's copies and in the watch panel; readable ones are not.

#include <QLineEdit>

#include "search_driver.h"
#include "traversal_window.h"
#include "window/logic/warning_texts.h"
#include "window/result_list_model.h"
#include "window/watch_panel.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// The mark a cell of a list carries: its colour (invalid when it has none) and its tip.
struct CellMark {
  QVariant colour;
  QVariant tip;
};

CellMark MarkOf(const ResultListModel& list, int row, int column) {
  const QModelIndex index = list.index(row - 1, column - 1);
  return {list.data(index, Qt::ForegroundRole), list.data(index, Qt::ToolTipRole)};
}

// Whether every cell of the row carries the unreadable mark (or, with `marked` false, none).
bool RowMarked(const ResultListModel& list, int row, bool marked) {
  for (int column = 1; column <= list.columnCount(); ++column) {
    const CellMark mark = MarkOf(list, row, column);
    const bool grey = mark.colour.isValid() && mark.colour.value<QColor>() == UnreadableColor();
    const bool tip = mark.tip.isValid() && mark.tip.toString() == ToDisplay(kUnreadableTip);
    if (grey != marked || tip != marked || mark.colour.isValid() != marked ||
        mark.tip.isValid() != marked) {
      return false;
    }
  }
  return true;
}

}  // namespace

class UnreadableMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    target_ = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(*target_);
  }

  void init() {
    w_ = std::make_unique<TraversalWindow>(*target_);
    // Two rows: [[400000]+10]+0 ends on the helper's values; [[400000]+80000000]+0 reads its
    // pointer from unmapped memory, so its chain goes on from 0 and ends on address 0.
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "0"});
    w_->Sweep(1, true, 1, "2", "2147483632");
    w_->Sweep(2, false);
    QVERIFY(w_->Run());
    QCOMPARE(w_->Rows(), 2);
    QCOMPARE(w_->Cell(2, 1), std::string("[[400000]+80000000]+0"));
  }

  void cleanup() { w_.reset(); }

  void anUnreadableRowKeepsItsZeroTextsAndIsMarked() {
    QCOMPARE(w_->Cell(1, 4), std::string("305419896|305419896"));
    QVERIFY(RowMarked(w_->List(), 1, false));
    QCOMPARE(w_->Cell(2, 2), std::string("0"));
    QCOMPARE(w_->Cell(2, 8), std::string("0000000000000000"));
    QVERIFY(RowMarked(w_->List(), 2, true));
  }

  // The search sees the zero texts as they are, and its copy of the row is marked as the row is.
  void theSearchCopiesTheZeroTextsWithTheirMark() {
    ChooseMode(SearchMode::kEqual);
    ChooseView(ValueView::kByte);
    TypeSearchBoxes(w_->Window(), "0", "");
    ClickButton(w_->Window(), kStartSearchButton);
    QVERIFY(WaitUntilWorkerDone());
    ResultListModel& copies = SearchList(w_->Window()).Model();
    QCOMPARE(copies.RowCount(), 1);
    QCOMPARE(copies.CellText(1, 1), std::string("[[400000]+80000000]+0"));
    QVERIFY(RowMarked(copies, 1, true));

    TypeSearchBoxes(w_->Window(), "120", "");  // the low byte of the readable row, 0x78
    ClickButton(w_->Window(), kStartSearchButton);
    QVERIFY(WaitUntilWorkerDone());
    QCOMPARE(copies.RowCount(), 1);
    QCOMPARE(copies.CellText(1, 1), std::string("[[400000]+10]+0"));
    QVERIFY(RowMarked(copies, 1, false));
  }

  // The watch panel marks its nine boxes while its address cannot be read, and clears the mark
  // once a readable row is watched.
  void theWatchPanelMarksAnAddressItCannotRead() {
    MainWindow& window = w_->Window();
    for (const int row : {2, 1, 2}) {
      OnTraversalListRightDoubleClick(window, row, 1);
      OnWatchTimer(window);
      const bool unreadable = row == 2;
      for (std::string_view name : kWatchValueBoxes) {
        const auto& box = *window.Find<QLineEdit>(name);
        QCOMPARE(box.toolTip(), unreadable ? ToDisplay(kUnreadableTip) : QString());
        QCOMPARE(box.palette().color(QPalette::Text) == UnreadableColor(), unreadable);
      }
      QCOMPARE(window.Find<QLineEdit>(kWatchValueBoxes[0])->text(),
               unreadable ? QStringLiteral("0") : QStringLiteral("120"));
    }
  }

 private:
  std::unique_ptr<test::TargetProcess> target_;
  std::unique_ptr<TraversalWindow> w_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::UnreadableMarksTest;
VELMORA_WINDOW_TEST_MAIN(UnreadableMarksTest)
#include "unreadable_marks_test.moc"

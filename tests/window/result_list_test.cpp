// The result list: rows arrive in batches into a model that passes Qt's model checks, and the
// list reports its mouse events with rows and columns counted from 1.

#include <QAbstractItemModelTester>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QSignalSpy>
#include <atomic>
#include <thread>

#include "window/result_list_view.h"
#include "window/row_batches.h"
#include "window/texts.h"
#include "window/workers.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

std::vector<ResultRow> Rows(int first, int count) {
  std::vector<ResultRow> rows;
  for (int i = first; i < first + count; ++i) {
    rows.push_back({"[" + std::to_string(i) + "]+4", {}, i});
  }
  return rows;
}

void AddColumns(ResultListView& view, int count) {
  for (int c = 1; c <= count; ++c) {
    view.AppendColumn({.title = "c" + std::to_string(c), .width = 60, .minimumWidth = 30});
  }
}

}  // namespace

class ResultListTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsArriveInBatchesAndAreCleared() {
    ResultListView view(nullptr);
    QAbstractItemModelTester tester(view.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    AddColumns(view, 10);
    QSignalSpy inserted(view.model(), &QAbstractItemModel::rowsInserted);
    view.Model().AppendRows(Rows(1, 500));
    view.Model().AppendRows({});
    view.Model().AppendRows(Rows(501, 250));
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(view.Model().RowCount(), 750);
    QCOMPARE(view.Model().Row(501).chain, std::string("[501]+4"));
    QCOMPARE(view.Model().Row(750).sourceRow, 750);
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("[1]+4"));
    // Eight zero bytes show the zero texts, with the ASCII and UNICODE cells empty.
    QCOMPARE(view.model()->index(0, 1).data().toString(), QStringLiteral("0"));
    QCOMPARE(view.model()->index(0, 7).data().toString(), QStringLiteral("0000000000000000"));
    QCOMPARE(view.model()->index(0, 8).data().toString(), QString());
    QCOMPARE(view.model()->index(0, 9).data().toString(), QString());
    // Several batches, an empty one among them, in one insertion.
    std::vector<std::vector<ResultRow>> batches;
    batches.push_back(Rows(751, 1));
    batches.emplace_back();
    batches.push_back(Rows(752, 9));
    view.Model().AppendBatches(std::move(batches));
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(view.Model().RowCount(), 760);
    // Every row is the one at its place, on both sides of each batch's edge.
    for (int k = 1; k <= 760; ++k) QCOMPARE(view.Model().Row(k).sourceRow, k);
    view.Model().Clear();
    QCOMPARE(view.model()->rowCount(), 0);
  }

  // A worker hands rows over faster than a long list takes insertions: those held back between
  // insertions still all arrive, in order, before the worker's last call; and the view follows
  // them, so scrolling and the keyboard reach the last row.
  void rowsFromAWorkerAllArriveAndTheLastIsReachable() {
    constexpr int kRows = 300'000;
    ResultListView view(nullptr);
    view.resize(400, 300);
    AddColumns(view, 3);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PostToWindow([] {});  // the calls' queue belongs to this thread
    std::atomic<bool> done{false};
    int rowsWhenDone = 0;
    const std::uint64_t generation = view.Model().Generation();
    std::thread worker([&] {
      RowBatches batches(view, generation);
      for (int i = 1; i <= kRows; ++i) batches.Add({"[" + std::to_string(i) + "]+4", {}, i});
      batches.Flush();
      PostToWindow([&] {
        rowsWhenDone = view.Model().RowCount();
        done = true;
      });
    });
    QDeadlineTimer deadline(120000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents();
    worker.join();
    QVERIFY(done);
    QCOMPARE(rowsWhenDone, kRows);
    QCOMPARE(view.model()->rowCount(), kRows);
    for (int k = 1; k <= kRows; ++k) {
      if (view.Model().Row(k).sourceRow != k)
        QFAIL(qPrintable(QString("row %1 out of order").arg(k)));
    }

    view.scrollToBottom();
    QCoreApplication::processEvents();
    QCOMPARE(view.verticalScrollBar()->maximum() + view.verticalScrollBar()->pageStep(), kRows);
    QCOMPARE(view.rowAt(view.viewport()->height() - 1), kRows - 1);
    view.scrollToTop();
    view.setFocus();
    view.setCurrentIndex(view.model()->index(0, 0));
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view.currentIndex().row(), kRows - 1);
    QVERIFY(view.viewport()->rect().intersects(view.visualRect(view.currentIndex())));
  }

  void cellTextsAreMadeWhenShown() {
    ResultListView view(nullptr);
    AddColumns(view, 3);
    int made = 0;
    view.Model().SetCellTextFunction([&made](const ResultRow& row, int column) {
      ++made;
      return column == 3 ? std::to_string(row.bytes[0]) : row.chain.Text();
    });
    std::vector<ResultRow> rows = Rows(1, 1000);
    rows[9].bytes[0] = 200;
    view.Model().AppendRows(std::move(rows));
    QCOMPARE(made, 0);
    QCOMPARE(view.model()->index(9, 2).data().toString(), QStringLiteral("200"));
    QCOMPARE(made, 1);
  }

  void mouseEventsNameTheCellCountedFromOne() {
    ResultListView view(nullptr);
    view.resize(400, 300);
    AddColumns(view, 3);
    view.Model().AppendRows(Rows(1, 5));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy doubleClicked(&view, &ResultListView::cellDoubleClicked);
    QSignalSpy rightClicked(&view, &ResultListView::cellRightClicked);
    QSignalSpy rightDoubleClicked(&view, &ResultListView::cellRightDoubleClicked);
    const QPoint row3column2 = view.visualRect(view.model()->index(2, 1)).center();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, row3column2);
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, row3column2);
    QTest::mouseDClick(view.viewport(), Qt::RightButton, {}, row3column2);
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.at(0), QVariantList({3, 2}));
    QVERIFY(rightClicked.count() >= 1);
    QCOMPARE(rightClicked.at(0), QVariantList({3, 2}));
    QCOMPARE(rightDoubleClicked.count(), 1);
    QCOMPARE(rightDoubleClicked.at(0), QVariantList({3, 2}));
    // Below the last row there is no cell to name.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 290));
    QCOMPARE(doubleClicked.count(), 1);
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::ResultListTest;
VELMORA_WINDOW_TEST_MAIN(ResultListTest)
#include "result_list_test.moc"

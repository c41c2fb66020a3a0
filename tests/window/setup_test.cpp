// The window's set-up: queued behind the window's creation, then the process list, the
// numeric-reference display, the icon, the control tables, the columns, the ring style and the
// level names; and a left-button release that opens a combo box's list.

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include "main_window_fixture.h"
#include "window/combo_items.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/texts.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

// Checks the window's set-up against tables kept in this file: the ten columns each result list
// must get, the ten names each level combo must list, and the object names each control table must
// hold in order. Each test builds a new window over the fake process port that init fills. The
// first test and the numeric-reference test pass false to MakeWindow and call processEvents
// themselves, so they can look at the window before the queued set-up has run. The helpers turn
// string_view names and control tables into QStrings, so a failure prints names that can be read.
struct Column {
  const char16_t* title;
  int width;
  int minimumWidth;
  Qt::Alignment cells;
};

// Expected header, width, least width and cell alignment of each column, in order from column 0.
// Only 字节数组 has a larger least width (105) and centres its cells. The widths add up to 1055, which
// bothListsGetTheTenColumns checks.
const Column kColumns[] = {
    {u"地址", 150, 100, Qt::AlignLeft},     {u"单字节", 100, 100, Qt::AlignLeft},
    {u"双字节", 100, 100, Qt::AlignLeft},   {u"四字节", 100, 100, Qt::AlignLeft},
    {u"八字节", 100, 100, Qt::AlignLeft},   {u"小数型", 100, 100, Qt::AlignLeft},
    {u"双精小数", 100, 100, Qt::AlignLeft}, {u"字节数组", 105, 105, Qt::AlignHCenter},
    {u"ASCII", 100, 100, Qt::AlignLeft},    {u"UNICODE", 100, 100, Qt::AlignLeft},
};

// Item texts of both level combos in order: kLevelNames[k - 1] is item k.
const char16_t* const kLevelNames[] = {u"一级偏移", u"二级偏移", u"三级偏移", u"四级偏移",
                                       u"五级偏移", u"六级偏移", u"七级偏移", u"八级偏移",
                                       u"九级偏移", u"十级偏移"};

// The length is passed explicitly because a string_view need not end in a terminator.
QString NameOf(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

template <std::size_t N>
QStringList TableNames(const state::ControlRefTable<N>& table) {
  QStringList names;
  for (std::size_t k = 1; k <= N; ++k) {
    names << (table.At(k) != nullptr ? table.At(k)->objectName() : QStringLiteral("<none>"));
  }
  return names;
}

}  // namespace

class SetupTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts with numeric-reference decoding off; the numeric-reference test relies on the
  // set-up turning it on.
  void init() {
    SetNumericRefDecoding(false);
    port_.processes = SampleProcesses();
  }

  // Before the event loop runs, the combos and the model are empty, and the process list holds a
  // single placeholder entry with an empty name and id 0.
  void theSetupWaitsForTheEventLoop() {
    auto window = MakeWindow(port_, false);
    QCOMPARE(window->Find<QComboBox>(kProcessCombo)->count(), 0);
    QCOMPARE(window->Find<ResultListView>(kTraversalList)->model()->columnCount(), 0);
    QCOMPARE(window->Find<QComboBox>(kLevel1Combo)->count(), 0);
    QCOMPARE(state::OffsetEditTable.At(1), nullptr);
    QCOMPARE(window->Find<RingProgress>(kProgressRing)->Style(), 0u);
    QVERIFY(window->windowIcon().isNull());
    QCOMPARE(state::ProcessList.Names, std::vector<std::string>{""});
    QCOMPARE(state::ProcessList.Ids, std::vector<std::int32_t>{0});
    // One pass of the event loop is enough for the queued set-up to fill the combo and the
    // columns.
    QCoreApplication::processEvents();
    QCOMPARE(window->Find<QComboBox>(kProcessCombo)->count(), 4);
    QCOMPARE(window->Find<ResultListView>(kTraversalList)->model()->columnCount(), 10);
  }

  void bothListsGetTheTenColumns_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("traversal results") << NameOf(kTraversalList);
    QTest::newRow("search results") << NameOf(kSearchList);
  }

  // Runs once for each row of the _data table, so both lists face the same checks.
  void bothListsGetTheTenColumns() {
    QFETCH(QString, list);
    auto window = MakeWindow(port_);
    auto* view = window->Find<ResultListView>(list.toStdString());
    QCOMPARE(view->model()->columnCount(), 10);
    int total = 0;
    for (int c = 0; c < 10; ++c) {
      const Column& expected = kColumns[c];
      QCOMPARE(view->model()->headerData(c, Qt::Horizontal).toString(),
               QString::fromUtf16(expected.title));
      // Headers are centred whatever their cells' alignment. Only the horizontal bits are
      // compared, so a vertical flag in the value is ignored.
      QCOMPARE(view->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                   Qt::AlignHorizontal_Mask,
               static_cast<int>(Qt::AlignHCenter));
      QCOMPARE(view->columnWidth(c), expected.width);
      // ColumnMinimumWidth and Column count columns from 1, while columnWidth and headerData count
      // from 0; hence c + 1.
      QCOMPARE(view->ColumnMinimumWidth(c + 1), expected.minimumWidth);
      QCOMPARE(view->Model().Column(c + 1).cellAlignment, expected.cells);
      total += view->columnWidth(c);
    }
    QCOMPARE(total, 1055);
    QCOMPARE(view->Model().RowCount(), 0);
  }

  void aColumnNarrowsToItsLeastWidthAndNoFurther() {
    auto window = MakeWindow(port_);
    auto* view = window->Find<ResultListView>(kTraversalList);
    view->horizontalHeader()->resizeSection(0, 40);
    // A request for 40 gives 100, and 60 gives 105: a resize is clamped up to the column's least
    // width from kColumns. A wider size such as 160 is taken as asked.
    QCOMPARE(view->columnWidth(0), 100);
    view->horizontalHeader()->resizeSection(7, 60);
    QCOMPARE(view->columnWidth(7), 105);
    view->horizontalHeader()->resizeSection(1, 160);
    QCOMPARE(view->columnWidth(1), 160);
  }

  void bothLevelChoicesListTheTenLevels() {
    auto window = MakeWindow(port_);
    for (std::string_view name : {kLevel1Combo, kLevel2Combo}) {
      auto* combo = window->Find<QComboBox>(name);
      QCOMPARE(combo->count(), 10);
      for (int k = 1; k <= 10; ++k) {
        QCOMPARE(ComboItemText(*combo, k), Gbk(kLevelNames[k - 1]));
        QCOMPARE(combo->itemText(k - 1), QString::fromUtf16(kLevelNames[k - 1]));
      }
    }
    // The combos start on different levels. ComboCurrentItem counts from 1, while itemText(4) is
    // the fifth item.
    QCOMPARE(ComboCurrentItem(*window->Find<QComboBox>(kLevel1Combo)), 1);
    QCOMPARE(ComboCurrentItem(*window->Find<QComboBox>(kLevel2Combo)), 2);
    QCOMPARE(window->Find<QComboBox>(kLevel2Combo)->itemText(4), QStringLiteral("五级偏移"));
  }

  void theControlTablesNameTheirControlsInOrder() {
    auto window = MakeWindow(port_);
    QCOMPARE(
        TableNames(state::OffsetEditTable),
        QStringList({"编辑框EX一级偏移", "编辑框EX二级偏移", "编辑框EX三级偏移", "编辑框EX四级偏移",
                     "编辑框EX五级偏移", "编辑框EX六级偏移", "编辑框EX七级偏移", "编辑框EX八级偏移",
                     "编辑框EX九级偏移", "编辑框EX十级偏移"}));
    QCOMPARE(TableNames(state::ViewRadioTable),
             QStringList({"单选框EX单字节", "单选框EX双字节", "单选框EX四字节", "单选框EX八字节",
                          "单选框EX小数型", "单选框EX双精小数", "单选框EX字节数组", "单选框EXASCII",
                          "单选框EXUNICODE"}));
    QCOMPARE(TableNames(state::ModeRadioTable),
             QStringList({"单选框EX相等", "单选框EX不等", "单选框EX模糊", "单选框EX两者之间"}));
    // Slots 0 and 11 lie outside the range 1 to 10 and read as null rather than as a neighbouring
    // edit.
    QCOMPARE(state::OffsetEditTable.At(0), nullptr);
    QCOMPARE(state::OffsetEditTable.At(11), nullptr);
  }

  void theRingsGetTheRingStyleAndTheWindowItsIcon() {
    auto window = MakeWindow(port_);
    QCOMPARE(window->Find<RingProgress>(kProgressRing)->Style(), 983310u);
    QCOMPARE(window->Find<RingProgress>(kProgressBackRing)->Style(), 983310u);
    // The front ring is still hidden once set-up is done.
    QVERIFY(window->Find<RingProgress>(kProgressRing)->isHidden());
    QVERIFY(!window->windowIcon().isNull());
  }

  // Lists, edit boxes and labels show numeric-reference text as the characters it encodes,
  // while the text kept is the reference text.
  void numericReferenceTextShowsItsCharacters() {
    const std::string references = "&#UnicodeEX;&#20320;&#22909;&#65;";
    // Built with false so ToDisplay can be checked before set-up: until then it passes the
    // reference text through unchanged.
    auto window = MakeWindow(port_, false);
    QCOMPARE(ToDisplay(references), QString::fromUtf8(references));
    QCoreApplication::processEvents();
    QVERIFY(NumericRefDecoding());
    auto* view = window->Find<ResultListView>(kTraversalList);
    // Column 10 gives the reference text for every row. The view shows the decoded characters,
    // while CellText keeps the stored text.
    view->Model().SetCellTextFunction([&](const ResultRow& row, int column) {
      return column == 10 ? references : row.chain.Text();
    });
    view->Model().AppendRows({{"[1]+2", {}, 0}});
    // index(0, 9) is row 1, column 10 in the model's 1-based terms.
    QCOMPARE(view->model()->index(0, 9).data().toString(), QStringLiteral("你好A"));
    QCOMPARE(view->Model().CellText(1, 10), references);
    auto* edit = window->Find<QLineEdit>(kWatchValueBoxes[8]);
    edit->setText(ToDisplay(references));
    QCOMPARE(edit->text(), QStringLiteral("你好A"));
    auto* label = window->Find<QLabel>(kSearchNoteLabel);
    label->setText(ToDisplay(references));
    QCOMPARE(label->text(), QStringLiteral("你好A"));
  }

  void aLeftButtonReleaseOpensTheComboList_data() {
    QTest::addColumn<QString>("combo");
    QTest::newRow("process") << NameOf(kProcessCombo);
    QTest::newRow("level 1") << NameOf(kLevel1Combo);
    QTest::newRow("level 2") << NameOf(kLevel2Combo);
  }

  void aLeftButtonReleaseOpensTheComboList() {
    QFETCH(QString, combo);
    auto window = MakeWindow(port_);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* box = window->Find<QComboBox>(combo.toStdString());
    QVERIFY(!box->view()->isVisible());
    // Only a release is sent, with no press before it. QTRY_VERIFY keeps polling, so the list may
    // open on a later pass of the event loop.
    QTest::mouseRelease(box, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    box->hidePopup();
  }

 private:
  // Shared by every test; init refills its process list before each one.
  FakeProcessPort port_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::SetupTest;
VELMORA_WINDOW_TEST_MAIN(SetupTest)
#include "setup_test.moc"

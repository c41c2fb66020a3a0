// The traversal through the real window against the helper target: the rows and values of
// the three modes, the warnings and the silent return, counts that hold no number, the base box's
// key filter and the two toggles.

#include "window/traversal.h"

#include <QTabWidget>
#include <array>

#include "tests/targets/target_layout.h"
#include "traversal_window.h"
#include "window/run_controls.h"
#include "window/tab_control.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

using Views = std::array<const char*, 9>;

// Eight zero bytes, and equally an unreadable address: ASCII and UNICODE stay empty.
constexpr Views kZeroTexts = {"0", "0|0", "0|0", "0", "0", "0", "0000000000000000", "", ""};

// The bytes at 0x600004 of the helper: FF FF 34 12 00 00 C0 3F.
constexpr Views k600004 = {"255",
                           "-1|65535",
                           "305463295|305463295",
                           "4593671620223369215",
                           "5.71135e-28",
                           "0.1250000084783",
                           "FFFF34120000C03F",
                           "\xFF\xFF\x34\x12",
                           "&#UnicodeEX;&#65535;&#4660;&#0;"};
// At 0x60001C, 0x600020 and 0x600024: the upper half of 45000.5, then 1e10.
constexpr Views k60001C = {"16",
                           "-1776|63760",
                           "1088813328|1088813328",
                           "2305843010302507280",
                           "7.18665",
                           "1.491668506873e-154",
                           "10F9E54000000020",
                           "\x10\xF9\xE5@",
                           "&#UnicodeEX;&#63760;&#16613;&#0;"};
// Like the other view tables, each of the nine entries lines up with list columns 2 to 10 in
// order, which is the order in which RowMismatch compares them.
constexpr Views k600020 = {"0",
                           "0|0",
                           "536870912|536870912",
                           "4756540486875873280",
                           "1.0842e-19",
                           "10000000000",
                           "000000205FA00242",
                           "",
                           "&#UnicodeEX;&#0;&#8192;&#41055;"};
// The ASCII entry is split into two literals because a 'B' right after \x02 would otherwise be
// read as one more hex digit of that escape.
constexpr Views k600024 = {"95",
                           "-24481|41055",
                           "1107468383|1107468383",
                           "2305843010321162335",
                           "32.6566",
                           "1.491668513052e-154",
                           "5FA0024200000020",
                           "_\xA0\x02"
                           "B",
                           "&#UnicodeEX;&#41055;&#16898;&#0;"};

// A row's chain and its nine view cells, against what was expected; empty when all match.
QString RowMismatch(TraversalWindow& w, int row, const char* chain, const Views& views) {
  // Collects one note for each wrong cell. The chain note quotes the text the list holds, while a
  // view column is named only by its number, so a failure shows where the row differs.
  QString wrong;
  if (w.Cell(row, 1) != chain) wrong += QStringLiteral("chain %1 ").arg(w.Cell(row, 1).c_str());
  for (int v = 0; v < 9; ++v) {
    // Views are offset by two because column 1 holds the chain text and the nine views fill
    // columns 2 to 10.
    if (w.Cell(row, v + 2) != views[static_cast<std::size_t>(v)]) {
      wrong += QStringLiteral("column %1 ").arg(v + 2);
    }
  }
  return wrong;
}

}  // namespace

// Each test gets a fresh window over the helper target, which all of them share, and a recorder
// that captures any message box the run asks for, so warnings are checked as data and need no
// answer.
class TraversalTest : public QObject {
  Q_OBJECT

 private slots:
  // The helper target starts once for the whole class, so the tests must not change its memory.
  void initTestCase() {
    target_ = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(*target_);
  }

  void init() {
    w_ = std::make_unique<TraversalWindow>(*target_);
    // Created after the window so that it captures the boxes asked for during this test's run
    // only.
    boxes_ = std::make_unique<RecordedBoxes>();
  }

  void cleanup() {
    // Torn down in the reverse order of init, dropping the recorder before the window it listens
    // to.
    boxes_.reset();
    w_.reset();
  }

  void withoutASweepOneRowWithTheTypedOffsets() {
    w_->Type(kBaseBox, "400000");
    // The empty third box ends the chain, so the fourth offset is never used and the row's chain
    // stops after "4".
    w_->Offsets({"10", "4", "", "8"});  // level 4 lies past the empty level 3
    w_->Sweep(1, false);
    // With the level-1 sweep off, this switch and level have no effect: one row still comes out.
    w_->Sweep(2, true, 2);  // counts only with the level-1 sweep
    // Starting on page 2 lets the check after the run show that a traversal brings the result tabs
    // back to page 1.
    w_->Find<TabControl>(kResultTabs)->SetCurrentPage(2);
    QVERIFY(w_->Run());

    QVERIFY(boxes_->requests.empty());
    QCOMPARE(w_->Rows(), 1);
    const QString wrong = RowMismatch(*w_, 1, "[[400000]+10]+4", k600004);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // What the list shows of them.
    auto& model = w_->List();
    // The model's indexes count from 0, so index(0, 2) is row 1, column 3, the second view of
    // k600004.
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("-1|65535"));
    // The tenth column's text holds the numeric form "&#65535;&#4660;…", but the list displays it
    // as the characters U+FFFF and U+1234.
    QVERIFY(model.index(0, 9).data().toString().startsWith(QString(QChar(0xFFFF)) + QChar(0x1234)));
    QCOMPARE(state::ProgressTotal.load(), 1);
    QCOMPARE(w_->ProgressCaption(), QStringLiteral("100%"));
    QCOMPARE(w_->RingPosition(), 100);
    QCOMPARE(w_->Find<TabControl>(kResultTabs)->CurrentPage(), 1);
    // After the run the globals hold the typed base text, the chosen process id and, with no
    // sweep, empty working offsets at every level.
    QCOMPARE(state::CurrentExpression.Get(), std::string("400000"));
    QCOMPARE(state::TargetProcessId.load(), target_->Pid());
    for (const std::string& offset : state::WorkingOffsets) QVERIFY(offset.empty());
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  void withoutOffsetsTheChainIsTheBase() {
    // With every offset box empty there is nothing to dereference: the chain text is the base
    // alone, and the views are read straight at 0x600004.
    w_->Type(kBaseBox, "600004");
    w_->Offsets({});
    w_->Sweep(1, false);
    QVERIFY(w_->Run());
    QCOMPARE(w_->Rows(), 1);
    const QString wrong = RowMismatch(*w_, 1, "600004", k600004);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  void theLevel1SweepStepsItsLevel() {
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "0x1c"});
    // Level 2 is swept three times in steps of 4, starting from its typed 0x1c, which gives 1C, 20
    // and 24 while level 1 stays at 10.
    w_->Sweep(1, true, 2, "3", "4");
    QVERIFY(w_->Run());

    QCOMPARE(w_->Rows(), 3);
    for (const auto& [row, chain, views] :
         {std::tuple{1, "[[400000]+10]+1C", &k60001C}, std::tuple{2, "[[400000]+10]+20", &k600020},
          std::tuple{3, "[[400000]+10]+24", &k600024}}) {
      const QString wrong = RowMismatch(*w_, row, chain, *views);
      QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("row %1: ").arg(row) + wrong));
    }
    QCOMPARE(state::ProgressTotal.load(), 3);
    // The working offsets keep the values of the last row written, here 10 and 24.
    QCOMPARE(state::WorkingOffsets[0], std::string("10"));
    QCOMPARE(state::WorkingOffsets[1], std::string("24"));
    QCOMPARE(w_->ProgressCaption(), QStringLiteral("100%"));
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  void bothSweepsStepTheDeeperLevelFastest() {
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "8", "4"});
    // The outer sweep gives level 1 the values 10 and 14. The inner one gives level 3 the values
    // 4, 14 and 24 (4, 4+16, 4+32 in hex), so 2 × 3 = 6 rows.
    w_->Sweep(1, true, 1, "2", "4");
    w_->Sweep(2, true, 3, "3", "16");
    QVERIFY(w_->Run());

    const char* chains[] = {"[[[400000]+10]+8]+4", "[[[400000]+10]+8]+14", "[[[400000]+10]+8]+24",
                            "[[[400000]+14]+8]+4", "[[[400000]+14]+8]+14", "[[[400000]+14]+8]+24"};
    QCOMPARE(w_->Rows(), 6);
    for (int row = 1; row <= 6; ++row) {
      // [0x600008] holds 1.5f, no address of the target: every chain ends unreadable.
      const QString wrong = RowMismatch(*w_, row, chains[row - 1], kZeroTexts);
      QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("row %1: ").arg(row) + wrong));
    }
    QCOMPARE(state::ProgressTotal.load(), 6);
    // Level 1 ends on its last value, 14, from the final row.
    QCOMPARE(state::WorkingOffsets[0], std::string("14"));
  }

  // The offsets used are "10", "10", level1Box, "10", "", "10", so the level-3 box is the one
  // under test and the level-5 box is always empty.
  void eachWarningEndsTheTraversalBeforeItTouchesTheWindow_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("level1Box");
    QTest::addColumn<int>("level1");
    QTest::addColumn<bool>("sweep2");
    QTest::addColumn<int>("level2");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<QString>("message");
    // Both the base and the swept level-3 box are empty, yet only the base warning appears, so the
    // base is checked first.
    QTest::newRow("base empty, level empty too")
        << ""
        << "" << 3 << true << 3 << "100" << QStringLiteral("基址为空");
    QTest::newRow("level-1 box empty")
        << "400000"
        << "" << 3 << false << 2 << "100" << QStringLiteral("三级偏移为空");
    QTest::newRow("level-2 box empty")
        << "400000"
        << "10" << 3 << true << 5 << "100" << QStringLiteral("五级偏移为空");
    QTest::newRow("level 2 equal to level 1")
        << "400000"
        << "10" << 3 << true << 3 << "100" << QStringLiteral("当前遍历不得小于或等于上一级遍历");
    QTest::newRow("level 2 before level 1")
        << "400000"
        << "10" << 3 << true << 1 << "100" << QStringLiteral("当前遍历不得小于或等于上一级遍历");
    // The count applies to both sweeps, so 100000 × 100000 rows are asked for.
    QTest::newRow("rows past the limit")
        << "400000"
        << "10" << 3 << true << 4 << "100000" << QStringLiteral("遍历次数过大");
  }

  void eachWarningEndsTheTraversalBeforeItTouchesTheWindow() {
    QFETCH(QString, base);
    QFETCH(QString, level1Box);
    QFETCH(int, level1);
    QFETCH(bool, sweep2);
    QFETCH(int, level2);
    QFETCH(QString, counts);
    QFETCH(QString, message);
    // An earlier row and a 42% caption are set up first; after the warning both are still there,
    // so the run stopped before clearing or redrawing anything.
    w_->List().AppendRows({ResultRow{"earlier", {}, 0}});
    w_->Find<QLabel>(kProgressLabel)->setText("42%");
    w_->Type(kBaseBox, base);
    w_->Offsets({"10", "10", level1Box, "10", "", "10"});
    w_->Sweep(1, true, level1, counts);
    w_->Sweep(2, sweep2, level2, counts);
    QVERIFY(w_->Run());

    // Exactly one box, with a single confirm button: the warning ends the run without a second
    // prompt.
    QCOMPARE(boxes_->requests.size(), 1u);
    const MessageBoxRequest& box = boxes_->requests.front();
    QCOMPARE(ToDisplay(box.title), QStringLiteral("警告:"));
    QCOMPARE(ToDisplay(box.message), message);
    QCOMPARE(box.buttons.size(), 1u);
    QCOMPARE(ToDisplay(box.buttons.front()), QStringLiteral("确认"));
    QCOMPARE(w_->Rows(), 1);
    QCOMPARE(w_->Cell(1, 1), std::string("earlier"));
    QCOMPARE(w_->ProgressCaption(), QStringLiteral("42%"));
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  void withNoProcessChosenNothingChanges() {
    w_->List().AppendRows({ResultRow{"earlier", {}, 0}});
    // Choosing item 0 leaves no process selected. The run then returns without a warning and
    // leaves the earlier row in place.
    ComboSetCurrentItem(*w_->Find<QComboBox>(kProcessCombo), 0);
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10"});
    w_->Sweep(1, true, 1, "5");
    QVERIFY(w_->Run());
    QVERIFY(boxes_->requests.empty());
    QCOMPARE(w_->Rows(), 1);
    // The caption comes back as 0%, with no warning and the earlier row kept.
    QCOMPARE(w_->ProgressCaption(), QStringLiteral("0%"));
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  void aCountThatHoldsNoNumberAddsNoRow_data() {
    QTest::addColumn<QString>("count");
    // A zero, an empty box, letters and a negative number each count as "no number" in the level-1
    // count.
    for (const char* count : {"0", "", "abc", "-5"}) QTest::newRow(count) << count;
  }

  // Unlike a warning, such a count still clears the list, so the earlier row is gone and no new
  // ones are added.
  void aCountThatHoldsNoNumberAddsNoRow() {
    QFETCH(QString, count);
    w_->List().AppendRows({ResultRow{"earlier", {}, 0}});
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "0"});
    w_->Sweep(1, true, 1, count);
    w_->Sweep(2, true, 2, "5");
    QVERIFY(w_->Run());
    QVERIFY(boxes_->requests.empty());
    QCOMPARE(w_->Rows(), 0);
    QCOMPARE(w_->ProgressCaption(), QStringLiteral("0%"));
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  void theBaseBoxTakesHexDigitsAndBackspaceOnly() {
    auto* base = w_->Find<QLineEdit>(kBaseBox);
    // From the typed keys, 'x', '+', '-', the space and 'G' are dropped. The non-ASCII key sent
    // next is dropped as well, which leaves "400AbF".
    QTest::keyClicks(base, QStringLiteral("4x0+0-A bFG"));
    QTest::sendKeyEvent(QTest::Click, base, Qt::Key_unknown, QStringLiteral("基"), Qt::NoModifier);
    QCOMPARE(base->text(), QStringLiteral("400AbF"));
    QTest::keyClick(base, Qt::Key_Backspace);
    QCOMPARE(base->text(), QStringLiteral("400Ab"));

    // The character code as given to the handler, with `accepted` as its expected result: 1 to
    // take the key, 0 to refuse it.
    struct Code {
      int code;
      int accepted;
    };
    // Backspace (8) and both cases of hex digits are taken. Each refused code sits just outside
    // one of those ranges ('/', ':', '@', 'G', '`', 'g'), or is DEL or a code above ASCII.
    for (const Code& c : {Code{8, 1}, Code{'0', 1}, Code{'9', 1}, Code{'A', 1}, Code{'F', 1},
                          Code{'a', 1}, Code{'f', 1}, Code{'/', 0}, Code{':', 0}, Code{'@', 0},
                          Code{'G', 0}, Code{'`', 0}, Code{'g', 0}, Code{'x', 0}, Code{' ', 0},
                          Code{'+', 0}, Code{'-', 0}, Code{0x7F, 0}, Code{0xB0A1, 0}}) {
      QVERIFY2(OnBaseAddressCharInput(w_->Window(), c.code) == c.accepted,
               qPrintable(QString::number(c.code)));
    }
  }

  void eachToggleGivesItsRunningStateAndTwiceTheIdleOne_data() {
    QTest::addColumn<bool>("traversal");
    QTest::newRow("traversal") << true;
    QTest::newRow("search") << false;
  }

  // One call of a toggle enters its running state and a second call restores the idle one. Each
  // call resets ProgressDone to 0, which is why it is set to 7 before each call.
  void eachToggleGivesItsRunningStateAndTwiceTheIdleOne() {
    QFETCH(bool, traversal);
    struct Running {
      std::string_view control;
      bool disabled;
      bool hidden;
    };
    // The running columns; every other control keeps its idle state.
    const std::vector<Running> running =
        traversal ? std::vector<Running>{{kStartTraversalButton, true, false},
                                         {kStopTraversalButton, false, false},
                                         {kStartSearchButton, true, false},
                                         {kStopSearchButton, true, false},
                                         {kProgressRing, false, false},
                                         {kProgressBackRing, false, false},
                                         {kProgressLabel, false, false},
                                         {kTraversalList, true, false},
                                         {kSearchList, false, false},
                                         {kResultTabs, true, false}}
                  : std::vector<Running>{
                        {kStartTraversalButton, true, false}, {kStopTraversalButton, true, false},
                        {kStartSearchButton, true, false},    {kStopSearchButton, false, false},
                        {kProgressRing, false, false},        {kProgressBackRing, false, false},
                        {kProgressLabel, false, false},       {kTraversalList, false, false},
                        {kSearchList, true, false},           {kResultTabs, true, false}};
    // Both toggles take the window alone, so either can be called through the same pointer.
    const auto toggle = traversal ? &ToggleTraversalControls : &ToggleSearchControls;
    state::ProgressDone = 7;
    toggle(w_->Window());
    QCOMPARE(state::ProgressDone.load(), 0);
    for (const Running& r : running) {
      auto* control = w_->Find<QWidget>(r.control);
      // Only forced disabling and hiding are compared; the rows listed here give the running
      // state, and NotIdle checks the idle one afterwards.
      QVERIFY2(control->testAttribute(Qt::WA_ForceDisabled) == r.disabled, r.control.data());
      QVERIFY2(control->isHidden() == r.hidden, r.control.data());
    }
    state::ProgressDone = 7;
    toggle(w_->Window());
    QCOMPARE(state::ProgressDone.load(), 0);
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

  // Entering and leaving a running state toggle only from the state they leave, so a stop and a
  // job's end that meet still leave the window idle.
  void enteringAndLeavingToggleOnlyOnce() {
    MainWindow& window = w_->Window();
    // Entering succeeds only from idle. While a traversal runs, a search start and a second
    // traversal start are both refused.
    QVERIFY(EnterRunning(window, RunState::kTraversal));
    QVERIFY(!EnterRunning(window, RunState::kSearch));
    QVERIFY(!EnterRunning(window, RunState::kTraversal));
    // Leaving does nothing unless the window is in the state named, so this leaves the traversal
    // running.
    LeaveRunning(window, RunState::kSearch);  // not its state: nothing
    QVERIFY(!w_->NotIdle().isEmpty());
    LeaveRunning(window, RunState::kTraversal);
    // A second leave after the first is harmless: the window is already idle.
    LeaveRunning(window, RunState::kTraversal);
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
    // A stop click with no job of its own running asks nothing of anyone.
    OnStopTraversalClick(window);
    OnStopSearchClick(window);
    QVERIFY(!state::StopRequested.load());
    QVERIFY2(w_->NotIdle().isEmpty(), qPrintable(w_->NotIdle()));
  }

 private:
  // Started once in initTestCase and kept for every test.
  std::unique_ptr<test::TargetProcess> target_;
  // Replaced in each init, so every test begins with fresh globals and an idle window.
  std::unique_ptr<TraversalWindow> w_;
  std::unique_ptr<RecordedBoxes> boxes_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::TraversalTest;
VELMORA_WINDOW_TEST_MAIN(TraversalTest)
#include "traversal_test.moc"

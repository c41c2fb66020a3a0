// The process chooser: name(id) items in the port's order, the refill, the title that follows
// the item pointed at or clicked, and a list that cannot be had.

#include "window/process_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>

#include "main_window_fixture.h"
#include "window/combo_items.h"
#include "window_test_main.h"

namespace velmora::window::testing {

// Every test builds its own window from `port_`. `init` refills the port, so a test that empties
// or replaces the process list leaves no trace for the next one.
class ProcessListTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { port_.processes = SampleProcesses(); }

  // `ProcessItemText` puts the id in parentheses right after the name. An empty name gives "(7)",
  // a blank inside the name is kept, and a negative id keeps its sign.
  void itemTextIsNameAndIdWithoutBlanks_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("item");
    QTest::newRow("plain") << QByteArray("notepad.exe") << 4812 << QByteArray("notepad.exe(4812)");
    QTest::newRow("empty name") << QByteArray() << 7 << QByteArray("(7)");
    QTest::newRow("blank in name") << QByteArray("my app") << 0 << QByteArray("my app(0)");
    QTest::newRow("negative id") << QByteArray("x") << -5 << QByteArray("x(-5)");
  }

  void itemTextIsNameAndIdWithoutBlanks() {
    QFETCH(QByteArray, name);
    QFETCH(int, id);
    QFETCH(QByteArray, item);
    QCOMPARE(ProcessItemText(name.toStdString(), id), item.toStdString());
  }

  void everyProcessIsListedInThePortsOrder() {
    auto window = MakeWindow(port_);
    auto* combo = window->Find<QComboBox>(kProcessCombo);
    // `SampleProcesses` yields these four processes in this order. The two with the same name stay
    // separate items, told apart only by their ids.
    QCOMPARE(combo->count(), 4);
    const char* expected[] = {"init(1)", "svchost.exe(612)", "svchost.exe(700)",
                              "notepad.exe(4812)"};
    for (int i = 0; i < 4; ++i) QCOMPARE(combo->itemText(i), QString::fromUtf8(expected[i]));
    // `state::ProcessList` keeps names and ids as parallel vectors in the combo's order, so item k
    // (counted from 1) is index k-1 in both.
    QCOMPARE(state::ProcessList.Names,
             std::vector<std::string>({"init", "svchost.exe", "svchost.exe", "notepad.exe"}));
    QCOMPARE(state::ProcessList.Ids, std::vector<std::int32_t>({1, 612, 700, 4812}));
    // Items are counted from 1, and the first item is current after filling. The title stays the
    // bare prefix until an item is pointed at or clicked.
    QCOMPARE(ComboCurrentItem(*combo), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
  }

  void theRefreshButtonRefillsAndResets() {
    auto window = MakeWindow(port_);
    auto* combo = window->Find<QComboBox>(kProcessCombo);
    // Item 3 is made current and its selection handled first, so the refresh below has a
    // non-default choice to undo.
    ComboSetCurrentItem(*combo, 3);
    OnProcessComboSelecting(*window);
    port_.processes = {{{"bash", 99}, {"velmora", 100}}};
    QTest::mouseClick(window->Find<QPushButton>(kRefreshProcessesButton), Qt::LeftButton);
    // After the refill the combo holds only the two new processes, item 1 is current again, and
    // the title is back to the bare prefix.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QStringLiteral("velmora(100)"));
    QCOMPARE(ComboCurrentItem(*combo), 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
    QCOMPARE(state::ProcessList.Ids, std::vector<std::int32_t>({99, 100}));
  }

  void aListThatCannotBeHadGivesAnEmptyChooser() {
    // An empty optional stands for a port that could not produce a list.
    port_.processes.reset();
    auto window = MakeWindow(port_);
    auto* combo = window->Find<QComboBox>(kProcessCombo);
    QCOMPARE(combo->count(), 0);
    // On an empty combo `ComboCurrentItem` gives 0, meaning no item.
    QCOMPARE(ComboCurrentItem(*combo), 0);
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
    QVERIFY(state::ProcessList.Names.empty());
    QVERIFY(state::ProcessList.Ids.empty());
    // A later failure empties a list that had processes.
    port_.processes = SampleProcesses();
    OnRefreshProcessesClick(*window);
    port_.processes.reset();
    // A failing refresh after a successful one must clear both the combo and the stored ids.
    OnRefreshProcessesClick(*window);
    QCOMPARE(combo->count(), 0);
    QVERIFY(state::ProcessList.Ids.empty());
  }

  void aNameThatIsNoGbkTextStillComesUp() {
    port_.processes = {{{std::string("\xff\x81 bad"), 42}, {"ok", 43}}};
    auto window = MakeWindow(port_);
    auto* combo = window->Find<QComboBox>(kProcessCombo);
    QCOMPARE(combo->count(), 2);
    // The shown text may differ in its leading bytes, but the tail must still read " bad(42)".
    QVERIFY(combo->itemText(0).endsWith(QStringLiteral(" bad(42)")));
    // `ComboItemText` and the stored name give back the exact bytes the port reported, unchanged.
    QCOMPARE(ComboItemText(*combo, 1), std::string("\xff\x81 bad(42)"));
    QCOMPARE(state::ProcessList.Names[0], std::string("\xff\x81 bad"));
  }

  void theTitleFollowsTheItemPointedAt() {
    auto window = MakeWindow(port_);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* combo = window->Find<QComboBox>(kProcessCombo);
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    // Moving through the open list makes items 2 and then 3 the hot item.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    // The title is "Velmora", three blanks, then the hot item's text. The first Down moves from
    // item 1 to item 2, "svchost.exe(612)".
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora   svchost.exe(612)"));
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora   svchost.exe(700)"));
    // Closing the list without a click keeps the title while item 1 stays current.
    combo->hidePopup();
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora   svchost.exe(700)"));
    // Closing without a click leaves the current item at 1, even though the title still names item
    // 3.
    QCOMPARE(ComboCurrentItem(*combo), 1);
    // Leaving an item (a non-positive hot item) changes nothing; an item that does not exist
    // gives the prefix alone.
    OnProcessComboHotItemChanged(*window, -3);
    OnProcessComboHotItemChanged(*window, 0);
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora   svchost.exe(700)"));
    // 9 is past the four items, so the title keeps the prefix with its blanks and no item text.
    OnProcessComboHotItemChanged(*window, 9);
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora   "));
  }

  void aClickedItemBecomesCurrentAndNamesTheTitle() {
    auto window = MakeWindow(port_);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* combo = window->Find<QComboBox>(kProcessCombo);
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QAbstractItemView* view = combo->view();
    // Model row 3 counted from 0 is item 4, "notepad.exe(4812)".
    const QRect item4 = view->visualRect(view->model()->index(3, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item4.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(ComboCurrentItem(*combo), 4);
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora   notepad.exe(4812)"));
  }

 private:
  FakeProcessPort port_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::ProcessListTest;
VELMORA_WINDOW_TEST_MAIN(ProcessListTest)
#include "process_list_test.moc"

// Every control of the stored window: found by its name, of its kind, in its container, at its
// place, with its caption or text and its start state; and how the window grows.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTimer>

#include "main_window_fixture.h"
#include "window/frame_control.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/tab_control.h"
#include "window/texts.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

enum State : unsigned { kChecked = 1, kDisabled = 2, kHidden = 4 };

struct Expected {
  const char* name;
  const char* kind;
  const char* container;  // "" for the main window
  int x, y, width, height;
  const char16_t* text;
  unsigned state;
};

// Places are relative to the container; a list's container is a page of the tab, given below.
const Expected kControls[] = {
    {"按钮EX进程刷新", "QPushButton", "", 2, 32, 49, 24, u"刷新", 0},
    {"组合框EX进程", "QComboBox", "", 52, 32, 155, 24, u"", 0},
    {"分组框EX2", "QGroupBox", "", 2, 57, 205, 290, u"", 0},
    {"标签EX基址", "QLabel", "分组框EX2", 3, 3, 60, 24, u"基址:", 0},
    {"编辑框EX基址", "QLineEdit", "分组框EX2", 62, 3, 140, 24, u"", 0},
    {"标签EX一级偏移", "QLabel", "分组框EX2", 3, 29, 60, 24, u"一级偏移:", 0},
    {"编辑框EX一级偏移", "QLineEdit", "分组框EX2", 62, 29, 140, 24, u"", 0},
    {"标签EX二级偏移", "QLabel", "分组框EX2", 3, 55, 60, 24, u"二级偏移:", 0},
    {"编辑框EX二级偏移", "QLineEdit", "分组框EX2", 62, 55, 140, 24, u"", 0},
    {"标签EX三级偏移", "QLabel", "分组框EX2", 3, 81, 60, 24, u"三级偏移:", 0},
    {"编辑框EX三级偏移", "QLineEdit", "分组框EX2", 62, 81, 140, 24, u"", 0},
    {"标签EX四级偏移", "QLabel", "分组框EX2", 3, 107, 60, 24, u"四级偏移:", 0},
    {"编辑框EX四级偏移", "QLineEdit", "分组框EX2", 62, 107, 140, 24, u"", 0},
    {"标签EX五级偏移", "QLabel", "分组框EX2", 3, 133, 60, 24, u"五级偏移:", 0},
    {"编辑框EX五级偏移", "QLineEdit", "分组框EX2", 62, 133, 140, 24, u"", 0},
    {"标签EX六级偏移", "QLabel", "分组框EX2", 3, 159, 60, 24, u"六级偏移:", 0},
    {"编辑框EX六级偏移", "QLineEdit", "分组框EX2", 62, 159, 140, 24, u"", 0},
    {"标签EX七级偏移", "QLabel", "分组框EX2", 3, 185, 60, 24, u"七级偏移:", 0},
    {"编辑框EX七级偏移", "QLineEdit", "分组框EX2", 62, 185, 140, 24, u"", 0},
    {"标签EX八级偏移", "QLabel", "分组框EX2", 3, 211, 60, 24, u"八级偏移:", 0},
    {"编辑框EX八级偏移", "QLineEdit", "分组框EX2", 62, 211, 140, 24, u"", 0},
    {"标签EX九级偏移", "QLabel", "分组框EX2", 3, 237, 60, 24, u"九级偏移:", 0},
    {"编辑框EX九级偏移", "QLineEdit", "分组框EX2", 62, 237, 140, 24, u"", 0},
    {"标签EX十级偏移", "QLabel", "分组框EX2", 3, 263, 60, 24, u"十级偏移:", 0},
    {"编辑框EX十级偏移", "QLineEdit", "分组框EX2", 62, 263, 140, 24, u"", 0},
    {"选择框EX一级遍历", "QCheckBox", "", 5, 348, 71, 15, u"一级遍历", kChecked},
    {"分组框EX1", "QGroupBox", "", 2, 350, 205, 93, u"           ", 0},
    {"标签EX一级遍历", "QLabel", "分组框EX1", 3, 14, 60, 24, u"一级遍历:", 0},
    {"组合框EX一级遍历", "QComboBox", "分组框EX1", 62, 14, 140, 24, u"", 0},
    {"标签EX一级次数", "QLabel", "分组框EX1", 3, 40, 60, 24, u"遍历次数:", 0},
    {"编辑框EX一级次数", "QLineEdit", "分组框EX1", 62, 40, 140, 24, u"100", 0},
    {"标签EX一级长度", "QLabel", "分组框EX1", 3, 66, 60, 24, u"偏移长度:", 0},
    {"编辑框EX一级长度", "QLineEdit", "分组框EX1", 62, 66, 140, 24, u"4", 0},
    {"选择框EX二级遍历", "QCheckBox", "", 5, 444, 71, 15, u"二级遍历", 0},
    {"分组框EX3", "QGroupBox", "", 2, 446, 205, 93, u"           ", 0},
    {"标签EX二级遍历", "QLabel", "分组框EX3", 3, 14, 60, 24, u"二级遍历:", 0},
    {"组合框EX二级遍历", "QComboBox", "分组框EX3", 62, 14, 140, 24, u"", 0},
    {"标签EX二级次数", "QLabel", "分组框EX3", 3, 40, 60, 24, u"遍历次数:", 0},
    {"编辑框EX二级次数", "QLineEdit", "分组框EX3", 62, 40, 140, 24, u"100", 0},
    {"标签EX二级长度", "QLabel", "分组框EX3", 3, 66, 60, 24, u"偏移长度:", 0},
    {"编辑框EX二级长度", "QLineEdit", "分组框EX3", 62, 66, 140, 24, u"4", 0},
    {"按钮EX开始遍历", "QPushButton", "", 208, 32, 64, 31, u"开始遍历", 0},
    {"按钮EX停止遍历", "QPushButton", "", 271, 32, 64, 31, u"停止遍历", kDisabled},
    {"选择框EX显示监视", "QCheckBox", "", 472, 41, 96, 15, u"显示监视窗口", 0},
    {"选择夹EX1", "velmora::window::TabControl", "", 208, 32, 589, 411, u"", 0},
    {"超级列表框EX1", "velmora::window::ResultListView", "选择夹EX1", 2, 33, 585, 376, u"", 0},
    {"超级列表框EX2", "velmora::window::ResultListView", "选择夹EX1", 2, 33, 585, 376, u"", 0},
    {"进度条EX1", "velmora::window::RingProgress", "", 427, 190, 150, 150, u"", kHidden},
    {"进度条EX2", "velmora::window::RingProgress", "", 427, 190, 150, 150, u"", kHidden},
    {"标签EX进度", "QLabel", "", 478, 249, 48, 31, u"0%", kHidden},
    {"分组框EX4", "QGroupBox", "", 208, 446, 589, 93, u"搜索", 0},
    {"单选框EX单字节", "QRadioButton", "分组框EX4", 9, 19, 57, 15, u"单字节", kChecked},
    {"单选框EX双字节", "QRadioButton", "分组框EX4", 9, 46, 57, 15, u"双字节", 0},
    {"单选框EX四字节", "QRadioButton", "分组框EX4", 9, 73, 57, 15, u"四字节", 0},
    {"单选框EX八字节", "QRadioButton", "分组框EX4", 104, 19, 57, 15, u"八字节", 0},
    {"单选框EX小数型", "QRadioButton", "分组框EX4", 104, 46, 57, 15, u"小数型", 0},
    {"单选框EX双精小数", "QRadioButton", "分组框EX4", 104, 73, 69, 15, u"双精小数", 0},
    {"单选框EX字节数组", "QRadioButton", "分组框EX4", 200, 19, 69, 15, u"字节数组", 0},
    {"单选框EXASCII", "QRadioButton", "分组框EX4", 200, 46, 69, 15, u"ASCII", 0},
    {"单选框EXUNICODE", "QRadioButton", "分组框EX4", 200, 73, 69, 15, u"UNICODE", 0},
    {"分组框EX5", "QGroupBox", "分组框EX4", 288, 8, 299, 83, u"", 0},
    {"单选框EX相等", "QRadioButton", "分组框EX5", 5, 6, 69, 16, u"完全匹配", kChecked},
    {"单选框EX不等", "QRadioButton", "分组框EX5", 5, 26, 69, 15, u"排除匹配", 0},
    {"单选框EX模糊", "QRadioButton", "分组框EX5", 5, 45, 69, 15, u"模糊匹配", 0},
    {"单选框EX两者之间", "QRadioButton", "分组框EX5", 5, 66, 69, 15, u"两者之间", 0},
    {"编辑框EX搜索1", "QLineEdit", "分组框EX5", 88, 2, 208, 24, u"0", 0},
    {"编辑框EX搜索2", "QLineEdit", "分组框EX5", 88, 28, 208, 24, u"100", kDisabled},
    {"按钮EX开始搜索", "QPushButton", "分组框EX5", 88, 53, 64, 28, u"开始搜索", 0},
    {"按钮EX停止搜索", "QPushButton", "分组框EX5", 153, 53, 64, 28, u"停止搜索", kDisabled},
    {"标签EX1", "QLabel", "分组框EX5", 256, 61, 42, 26, u"", 0},
    {"窗口EX2", "velmora::window::FrameControl", "", 587, 66, 205, 358, u"内存监视", kHidden},
    {"标签EX监视地址", "QLabel", "窗口EX2", 8, 32, 60, 24, u"地址:", 0},
    {"编辑框EX监视地址", "QLineEdit", "窗口EX2", 69, 32, 133, 24, u"", 0},
    {"标签EX监视单字节", "QLabel", "窗口EX2", 8, 59, 60, 24, u"单字节:", 0},
    {"编辑框EX监视单字节", "QLineEdit", "窗口EX2", 69, 59, 133, 24, u"", 0},
    {"标签EX监视双字节", "QLabel", "窗口EX2", 8, 86, 60, 24, u"双字节:", 0},
    {"编辑框EX监视双字节", "QLineEdit", "窗口EX2", 69, 86, 133, 24, u"", 0},
    {"标签EX监视四字节", "QLabel", "窗口EX2", 8, 112, 60, 24, u"四字节:", 0},
    {"编辑框EX监视四字节", "QLineEdit", "窗口EX2", 69, 112, 133, 24, u"", 0},
    {"标签EX监视八字节", "QLabel", "窗口EX2", 8, 138, 60, 24, u"八字节:", 0},
    {"编辑框EX监视八字节", "QLineEdit", "窗口EX2", 69, 138, 133, 24, u"", 0},
    {"标签EX监视小数型", "QLabel", "窗口EX2", 8, 165, 60, 24, u"小数型:", 0},
    {"编辑框EX监视小数型", "QLineEdit", "窗口EX2", 69, 165, 133, 24, u"", 0},
    {"标签EX监视双精小数", "QLabel", "窗口EX2", 8, 192, 60, 24, u"双精小数:", 0},
    {"编辑框EX监视双精小数", "QLineEdit", "窗口EX2", 69, 192, 133, 24, u"", 0},
    {"标签EX监视字节数组", "QLabel", "窗口EX2", 8, 219, 60, 24, u"字节数组:", 0},
    {"编辑框EX监视字节数组", "QLineEdit", "窗口EX2", 69, 219, 133, 24, u"", 0},
    {"标签EX监视ASCII", "QLabel", "窗口EX2", 8, 246, 60, 24, u"ASCII:", 0},
    {"编辑框EX监视ASCII", "QLineEdit", "窗口EX2", 69, 246, 133, 24, u"", 0},
    {"标签EX监视UNICODE", "QLabel", "窗口EX2", -3, 273, 71, 24, u"UNICODE:", 0},
    {"编辑框EX监视UNICODE", "QLineEdit", "窗口EX2", 69, 273, 133, 24, u"", 0},
    {"标签EX监视刷新时间", "QLabel", "窗口EX2", -3, 300, 71, 24, u"刷新时间:", 0},
    {"编辑框EX监视刷新时间", "QLineEdit", "窗口EX2", 69, 300, 133, 24, u"500", 0},
    {"标签EX监视刷新时间1", "QLabel", "窗口EX2", 172, 300, 30, 24, u"毫秒", 0},
    {"选择框EX开始监视", "QCheckBox", "窗口EX2", 69, 330, 46, 24, u"监视", 0},
    {"按钮EX监视返回", "QPushButton", "窗口EX2", 126, 328, 76, 26, u"定位监视行", 0},
};

QString Text(const QObject& control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
  if (auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
  if (auto* frame = qobject_cast<const FrameControl*>(&control)) return ToDisplay(frame->Caption());
  return {};
}

// The container as the stored form names it: a page of the tab counts as the tab.
QString ContainerName(const QWidget& control, const MainWindow& window) {
  QWidget* parent = control.parentWidget();
  if (parent == &window) return {};
  if (parent->objectName().isEmpty()) parent = parent->parentWidget();
  return parent->objectName();
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { port_.processes = SampleProcesses(); }

  void everyControlStandsAsStored_data() {
    QTest::addColumn<int>("row");
    for (int row = 0; row < static_cast<int>(std::size(kControls)); ++row) {
      QTest::newRow(kControls[row].name) << row;
    }
  }

  void everyControlStandsAsStored() {
    QFETCH(int, row);
    const Expected& expected = kControls[row];
    auto window = MakeWindow(port_, false);
    auto* control = window->Find<QWidget>(expected.name);
    QVERIFY2(control != nullptr, expected.name);
    QCOMPARE(control->metaObject()->className(), expected.kind);
    QCOMPARE(ContainerName(*control, *window), QString::fromUtf8(expected.container));
    QCOMPARE(control->geometry(), QRect(expected.x, expected.y, expected.width, expected.height));
    QCOMPARE(Text(*control), QString::fromUtf16(expected.text));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      QCOMPARE(button->isChecked(), (expected.state & kChecked) != 0);
    }
    QCOMPARE(control->isEnabled(), (expected.state & kDisabled) == 0);
    QCOMPARE(control->isHidden(), (expected.state & kHidden) != 0);
  }

  void theWindowItsFrameAndTimerStandAsStored() {
    auto window = MakeWindow(port_, false);
    QCOMPARE(window->size(), QSize(800, 542));
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
    auto* frame = window->Find<FrameControl>("窗口EX1");
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->Caption(), std::string("Velmora"));
    QVERIFY(!frame->Picture().isNull());
    QCOMPARE(frame->Picture().size(), QSize(48, 48));
    auto* timer = window->Find<QTimer>("时钟1");
    QVERIFY(timer != nullptr);
    QCOMPARE(timer->interval(), 0);
    QVERIFY(!timer->isActive());
  }

  void theTabHoldsOneListOnEachPage() {
    auto window = MakeWindow(port_, false);
    auto* tab = window->Find<TabControl>("选择夹EX1");
    QCOMPARE(tab->PageCount(), 2);
    QCOMPARE(tab->PageTitle(1), QStringLiteral("遍历结果"));
    QCOMPARE(tab->PageTitle(2), QStringLiteral("搜索结果"));
    QCOMPARE(tab->CurrentPage(), 1);
    QCOMPARE(window->Find<QWidget>("超级列表框EX1")->parentWidget(), tab->Page(1));
    QCOMPARE(window->Find<QWidget>("超级列表框EX2")->parentWidget(), tab->Page(2));
    tab->SetCurrentPage(2);
    QVERIFY(tab->Page(1)->isHidden());
    QVERIFY(!tab->Page(2)->isHidden());
  }

  void theRingsStartAtTheirStoredPositions() {
    auto window = MakeWindow(port_, false);
    QCOMPARE(window->Find<RingProgress>("进度条EX1")->Position(), 0);
    QCOMPARE(window->Find<RingProgress>("进度条EX2")->Position(), 100);
    // The full ring lies behind the progress ring, the percentage on top of both.
    const QObjectList& stack = window->children();
    const auto depth = [&](const char* name) { return stack.indexOf(window->Find<QWidget>(name)); };
    QVERIFY(depth("进度条EX2") < depth("进度条EX1"));
    QVERIFY(depth("进度条EX1") < depth("标签EX进度"));
    QVERIFY(depth("选择夹EX1") < depth("按钮EX开始遍历"));
  }

  void theRadioButtonsFormOneGroupPerContainer() {
    auto window = MakeWindow(port_, false);
    window->Find<QRadioButton>("单选框EX八字节")->click();
    QVERIFY(!window->Find<QRadioButton>("单选框EX单字节")->isChecked());
    QVERIFY(window->Find<QRadioButton>("单选框EX相等")->isChecked());
    window->Find<QRadioButton>("单选框EX模糊")->click();
    QVERIFY(!window->Find<QRadioButton>("单选框EX相等")->isChecked());
    QVERIFY(window->Find<QRadioButton>("单选框EX八字节")->isChecked());
  }

  // Each caption fits the room its control gives it, so nothing is cut off.
  void everyCaptionFitsItsPlace_data() { everyControlStandsAsStored_data(); }
  void everyCaptionFitsItsPlace() {
    QFETCH(int, row);
    auto window = MakeWindow(port_, false);
    auto* control = window->Find<QWidget>(kControls[row].name);
    const QString text = Text(*control);
    const QFontMetrics metrics = control->fontMetrics();
    QVERIFY2(metrics.height() <= control->height(), kControls[row].name);
    int room = control->width();
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
      QStyleOptionButton option;
      option.initFrom(control);
      option.text = text;
      const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
      room =
          control->style()
              ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                               &option, control)
              .width();
    } else if (qobject_cast<QPushButton*>(control)) {
      room -= 2 * control->style()->pixelMetric(QStyle::PM_ButtonMargin);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      room -= std::max(0, label->indent());
    } else {
      return;
    }
    QVERIFY2(metrics.horizontalAdvance(text) <= room,
             qPrintable(QStringLiteral("%1: %2 > %3")
                            .arg(kControls[row].name)
                            .arg(metrics.horizontalAdvance(text))
                            .arg(room)));
  }

  void anEnlargedWindowGivesTheRoomToTheResultLists() {
    auto window = MakeWindow(port_);
    window->show();
    window->resize(1000, 700);
    QCOMPARE(window->Find<QWidget>("选择夹EX1")->geometry(), QRect(208, 32, 789, 569));
    QCOMPARE(window->Find<QWidget>("超级列表框EX1")->geometry(), QRect(2, 33, 785, 534));
    QCOMPARE(window->Find<QWidget>("超级列表框EX2")->geometry(), QRect(2, 33, 785, 534));
    QCOMPARE(window->Find<QWidget>("分组框EX4")->geometry(), QRect(208, 604, 589, 93));
    QCOMPARE(window->Find<QWidget>("窗口EX2")->geometry(), QRect(787, 66, 205, 358));
    QCOMPARE(window->Find<QWidget>("进度条EX1")->geometry(), QRect(527, 269, 150, 150));
    QCOMPARE(window->Find<QWidget>("标签EX进度")->geometry(), QRect(578, 328, 48, 31));
    QCOMPARE(window->Find<QWidget>("分组框EX3")->geometry(), QRect(2, 446, 205, 93));
    QCOMPARE(window->Find<QWidget>("窗口EX1")->width(), 1000);
    window->resize(800, 542);
    QCOMPARE(window->Find<QWidget>("选择夹EX1")->geometry(), QRect(208, 32, 589, 411));
    QCOMPARE(window->minimumSize(), QSize(800, 542));
  }

 private:
  FakeProcessPort port_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::ControlsTest;
VELMORA_WINDOW_TEST_MAIN(ControlsTest)
#include "controls_test.moc"

// What the stored form implies for every control: it is built as its entry says, what it draws
// lies inside its container, its caption fits its room, and no two shown controls of one
// container cover each other. Then what the form alone does not say: the frame and the timer,
// the tab's pages, the rings' stacking, the radio groups and how the window grows.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <utility>

#include "main_window_fixture.h"
#include "window/frame_control.h"
#include "window/main_form.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/tab_control.h"
#include "window/texts.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

QString NameOf(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The widget class each kind of stored control is built as.
const char* ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kFrame:
      return "velmora::window::FrameControl";
    case ControlKind::kButton:
      return "QPushButton";
    case ControlKind::kLabel:
      return "QLabel";
    case ControlKind::kCheckBox:
      return "QCheckBox";
    case ControlKind::kRadio:
      return "QRadioButton";
    case ControlKind::kEdit:
      return "QLineEdit";
    case ControlKind::kCombo:
      return "QComboBox";
    case ControlKind::kGroup:
      return "QGroupBox";
    case ControlKind::kTab:
      return "velmora::window::TabControl";
    case ControlKind::kList:
      return "velmora::window::ResultListView";
    case ControlKind::kProgress:
      return "velmora::window::RingProgress";
    case ControlKind::kTimer:
      return "QTimer";
  }
  return "";
}

bool IsContainer(ControlKind kind) {
  return kind == ControlKind::kFrame || kind == ControlKind::kGroup || kind == ControlKind::kTab;
}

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

// Where a control draws, in its container's coordinates: a label only where its alignment puts
// its text, inside its indent (nowhere, for a label without text); any other control all over
// its place.
QRect DrawnPlace(const QWidget& control) {
  auto* label = qobject_cast<const QLabel*>(&control);
  if (label == nullptr) return control.geometry();
  if (label->text().isEmpty()) return {};
  QRect area = label->contentsRect();
  const int indent = std::max(0, label->indent());
  if (label->alignment() & Qt::AlignRight) area.setRight(area.right() - indent);
  if (label->alignment() & Qt::AlignLeft) area.setLeft(area.left() + indent);
  const QSize text(label->fontMetrics().horizontalAdvance(label->text()),
                   label->fontMetrics().height());
  return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, area)
      .translated(label->pos());
}

// The room a caption has inside its control; 0 for a control whose caption is not measured.
int CaptionRoom(QWidget& control, const QString& text) {
  if (qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(&control);
    option.text = text;
    const bool check = qobject_cast<QCheckBox*>(&control) != nullptr;
    return control.style()
        ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                         &option, &control)
        .width();
  }
  if (qobject_cast<QPushButton*>(&control)) {
    return control.width() - 2 * control.style()->pixelMetric(QStyle::PM_ButtonMargin);
  }
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    return control.width() - std::max(0, label->indent());
  }
  return 0;
}

// The layer a control is drawn in: the panel with its own title bar that holds it, which floats
// over the window, or the window itself.
const QWidget* LayerOf(const QWidget& control, const MainWindow& window) {
  for (const QWidget* parent = control.parentWidget(); parent != &window;
       parent = parent->parentWidget()) {
    if (qobject_cast<const FrameControl*>(parent)) return parent;
  }
  return &window;
}

struct Leaf {
  std::string_view name;
  const QWidget* layer;
  QRect drawn;  // in the window
};

// The controls that are no container and show once their layer shows, each where it draws.
std::vector<Leaf> ShownLeaves(const MainWindow& window) {
  std::vector<Leaf> leaves;
  for (const StoredControl& stored : MainForm()) {
    auto* control = window.Find<QWidget>(stored.name);
    if (control == nullptr || IsContainer(stored.kind)) continue;
    const QWidget* layer = LayerOf(*control, window);
    const QRect drawn = DrawnPlace(*control);
    if (!control->isVisibleTo(layer) || drawn.isNull()) continue;
    leaves.push_back({stored.name, layer,
                      drawn.translated(control->parentWidget()->mapTo(&window, QPoint(0, 0)))});
  }
  return leaves;
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { port_.processes = SampleProcesses(); }

  void everyControlIsBuiltAsItsEntrySays() {
    auto window = MakeWindow(port_, false);
    for (const StoredControl& stored : MainForm()) {
      const QByteArray name = NameOf(stored.name).toUtf8();
      auto* object = window->Find<QObject>(stored.name);
      QVERIFY2(object != nullptr, name);
      QCOMPARE(object->metaObject()->className(), ClassOf(stored.kind));
      auto* control = qobject_cast<QWidget*>(object);
      if (control == nullptr) continue;
      QCOMPARE(ContainerName(*control, *window), NameOf(stored.container));
      QCOMPARE(control->geometry(), QRect(stored.x, stored.y, stored.width, stored.height));
      if (!Text(*control).isEmpty() || stored.kind == ControlKind::kEdit) {
        QCOMPARE(Text(*control), ToDisplay(Gbk(stored.caption)));
      }
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->isChecked(), (stored.flags & start::kChecked) != 0);
      }
      QVERIFY2(control->isEnabled() == ((stored.flags & start::kDisabled) == 0), name);
      QVERIFY2(control->isHidden() == ((stored.flags & start::kHidden) != 0), name);
    }
  }

  // Nothing a control draws is cut off by its container's edge.
  void whatEachControlDrawsLiesInsideItsContainer() {
    auto window = MakeWindow(port_, false);
    for (const StoredControl& stored : MainForm()) {
      auto* control = window->Find<QWidget>(stored.name);
      if (control == nullptr) continue;
      const QRect drawn = DrawnPlace(*control);
      if (drawn.isNull()) continue;
      QVERIFY2(
          control->parentWidget()->rect().contains(drawn),
          qPrintable(QStringLiteral("%1 draws outside its container").arg(NameOf(stored.name))));
    }
  }

  void everyCaptionFitsItsRoom() {
    auto window = MakeWindow(port_, false);
    for (const StoredControl& stored : MainForm()) {
      auto* control = window->Find<QWidget>(stored.name);
      if (control == nullptr) continue;
      const QString text = Text(*control);
      const int room = CaptionRoom(*control, text);
      if (room == 0) continue;
      const QFontMetrics metrics = control->fontMetrics();
      QVERIFY2(metrics.height() <= control->height(), qPrintable(NameOf(stored.name)));
      QVERIFY2(metrics.horizontalAdvance(text) <= room,
               qPrintable(QStringLiteral("%1: %2 > %3")
                              .arg(NameOf(stored.name))
                              .arg(metrics.horizontalAdvance(text))
                              .arg(room)));
    }
  }

  // Controls may lie on a container (the sweeps' switches on their group's edge, the buttons in
  // the tab's header) and the watch panel floats over the lists, but within one layer no control
  // lies on another. The one exception is stored so on purpose: the
  // unit 毫秒 stands inside the right end of the period box, past the few digits it holds.
  void noTwoShownControlsCoverEachOther() {
    auto window = MakeWindow(port_, false);
    const auto leaves = ShownLeaves(*window);
    for (std::size_t a = 0; a < leaves.size(); ++a) {
      for (std::size_t b = a + 1; b < leaves.size(); ++b) {
        const Leaf& first = leaves[a];
        const Leaf& second = leaves[b];
        if (first.layer != second.layer) continue;
        if (first.name == kWatchPeriodBox && second.name == kWatchPeriodUnitLabel) continue;
        // Two controls may share their one-pixel border, as the traversal's buttons do.
        const QRect inner = first.drawn.adjusted(0, 0, -1, -1);
        QVERIFY2(!inner.intersects(second.drawn.adjusted(0, 0, -1, -1)),
                 qPrintable(NameOf(first.name) + QStringLiteral(" covers ") + NameOf(second.name)));
      }
    }
  }

  void theWindowItsFrameAndTimerStandAsStored() {
    auto window = MakeWindow(port_, false);
    QCOMPARE(window->size(), QSize(800, 542));
    QCOMPARE(window->windowTitle(), QStringLiteral("Velmora"));
    auto* frame = window->Find<FrameControl>(kTitleFrame);
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->Caption(), std::string("Velmora"));
    QVERIFY(!frame->Picture().isNull());
    QCOMPARE(frame->Picture().size(), QSize(48, 48));
    auto* timer = window->Find<QTimer>(kWatchTimer);
    QVERIFY(timer != nullptr);
    QCOMPARE(timer->interval(), 0);
    QVERIFY(!timer->isActive());
  }

  void theTabHoldsOneListOnEachPage() {
    auto window = MakeWindow(port_, false);
    auto* tab = window->Find<TabControl>(kResultTabs);
    QCOMPARE(tab->PageCount(), 2);
    QCOMPARE(tab->PageTitle(1), QStringLiteral("遍历结果"));
    QCOMPARE(tab->PageTitle(2), QStringLiteral("搜索结果"));
    QCOMPARE(tab->CurrentPage(), 1);
    QCOMPARE(window->Find<QWidget>(kTraversalList)->parentWidget(), tab->Page(1));
    QCOMPARE(window->Find<QWidget>(kSearchList)->parentWidget(), tab->Page(2));
    tab->SetCurrentPage(2);
    QVERIFY(tab->Page(1)->isHidden());
    QVERIFY(!tab->Page(2)->isHidden());
  }

  void theRingsStartAtTheirStoredPositions() {
    auto window = MakeWindow(port_, false);
    QCOMPARE(window->Find<RingProgress>(kProgressRing)->Position(), 0);
    QCOMPARE(window->Find<RingProgress>(kProgressBackRing)->Position(), 100);
    // The full ring lies behind the progress ring, the percentage on top of both.
    const QObjectList& stack = window->children();
    const auto depth = [&](std::string_view name) {
      return stack.indexOf(window->Find<QWidget>(name));
    };
    QVERIFY(depth(kProgressBackRing) < depth(kProgressRing));
    QVERIFY(depth(kProgressRing) < depth(kProgressLabel));
    QVERIFY(depth(kResultTabs) < depth(kStartTraversalButton));
  }

  void theRadioButtonsFormOneGroupPerContainer() {
    auto window = MakeWindow(port_, false);
    window->Find<QRadioButton>(kViewRadios[3])->click();
    QVERIFY(!window->Find<QRadioButton>(kViewRadios[0])->isChecked());
    QVERIFY(window->Find<QRadioButton>(kModeRadios[0])->isChecked());
    window->Find<QRadioButton>(kModeRadios[2])->click();
    QVERIFY(!window->Find<QRadioButton>(kModeRadios[0])->isChecked());
    QVERIFY(window->Find<QRadioButton>(kViewRadios[3])->isChecked());
  }

  void anEnlargedWindowGivesTheRoomToTheResultLists() {
    auto window = MakeWindow(port_);
    window->show();
    window->resize(1000, 700);
    QCOMPARE(window->Find<QWidget>(kResultTabs)->geometry(), QRect(208, 32, 789, 569));
    QCOMPARE(window->Find<QWidget>(kTraversalList)->geometry(), QRect(2, 33, 785, 534));
    QCOMPARE(window->Find<QWidget>(kSearchList)->geometry(), QRect(2, 33, 785, 534));
    QCOMPARE(window->Find<QWidget>(kSearchGroup)->geometry(), QRect(208, 604, 589, 93));
    QCOMPARE(window->Find<QWidget>(kWatchPanel)->geometry(), QRect(787, 66, 205, 358));
    QCOMPARE(window->Find<QWidget>(kProgressRing)->geometry(), QRect(527, 269, 150, 150));
    QCOMPARE(window->Find<QWidget>(kProgressLabel)->geometry(), QRect(578, 328, 48, 31));
    QCOMPARE(window->Find<QWidget>(kSweep2Group)->geometry(), QRect(2, 446, 205, 93));
    QCOMPARE(window->Find<QWidget>(kTitleFrame)->width(), 1000);
    window->resize(800, 542);
    QCOMPARE(window->Find<QWidget>(kResultTabs)->geometry(), QRect(208, 32, 589, 411));
    QCOMPARE(window->minimumSize(), QSize(800, 542));
  }

 private:
  FakeProcessPort port_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::ControlsTest;
VELMORA_WINDOW_TEST_MAIN(ControlsTest)
#include "controls_test.moc"

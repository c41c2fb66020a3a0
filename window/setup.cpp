#include "window/setup.h"

#include <QComboBox>

#include "app/globals.h"
#include "window/combo_items.h"
#include "window/frame_control.h"
#include "window/main_window.h"
#include "window/process_list.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/search_results.h"
#include "window/texts.h"

namespace velmora::window {
namespace {

constexpr std::array<std::string_view, 10> kOffsetEdits = {
    "编辑框EX一级偏移", "编辑框EX二级偏移", "编辑框EX三级偏移", "编辑框EX四级偏移",
    "编辑框EX五级偏移", "编辑框EX六级偏移", "编辑框EX七级偏移", "编辑框EX八级偏移",
    "编辑框EX九级偏移", "编辑框EX十级偏移"};
constexpr std::array<std::string_view, 9> kViewRadios = {
    "单选框EX单字节",   "单选框EX双字节",   "单选框EX四字节", "单选框EX八字节", "单选框EX小数型",
    "单选框EX双精小数", "单选框EX字节数组", "单选框EXASCII",  "单选框EXUNICODE"};
constexpr std::array<std::string_view, 4> kModeRadios = {"单选框EX相等", "单选框EX不等",
                                                         "单选框EX模糊", "单选框EX两者之间"};

template <std::size_t N>
void FillTable(app::ControlRefTable<N>& table, const MainWindow& window,
               const std::array<std::string_view, N>& names) {
  for (std::size_t k = 1; k <= N; ++k) table.Set(k, window.Find<QWidget>(names[k - 1]));
}

void AppendResultColumns(ResultListView& list) {
  for (const ColumnSpec& column : kResultColumns) {
    list.AppendColumn({.title = Gbk(column.title),
                       .width = column.width,
                       .minimumWidth = column.minimumWidth,
                       .titleAlignment = Qt::AlignHCenter,
                       .cellAlignment = column.centred ? Qt::AlignHCenter : Qt::AlignLeft});
  }
  list.viewport()->update();
}

}  // namespace

void OnMainWindowCreated(MainWindow& window) {
  window.Find<FrameControl>("窗口EX1")->PostFrameMessage();
}

void OnFrameReadyMessage(MainWindow& window) {
  RefreshProcessList(window);
  // A worker never draws: whatever it changes reaches the widgets through the window thread, so
  // only the numeric-reference display needs switching on here.
  SetNumericRefDecoding(true);
  window.setWindowIcon(QIcon(window.Find<FrameControl>("窗口EX1")->Picture()));
  FillTable(app::OffsetEditTable, window, kOffsetEdits);
  FillTable(app::ViewRadioTable, window, kViewRadios);
  FillTable(app::ModeRadioTable, window, kModeRadios);
  AppendResultColumns(*window.Find<ResultListView>("超级列表框EX1"));
  AppendResultColumns(*window.Find<ResultListView>("超级列表框EX2"));
  window.Find<ResultListView>("超级列表框EX2")->Model().SetCellTextFunction(&SearchResultCellText);
  window.Find<RingProgress>("进度条EX1")->SetStyle(RingProgressStyle);
  window.Find<RingProgress>("进度条EX2")->SetStyle(RingProgressStyle);
  QComboBox& level1 = *window.Find<QComboBox>("组合框EX一级遍历");
  QComboBox& level2 = *window.Find<QComboBox>("组合框EX二级遍历");
  for (std::u16string_view name : kLevelNames) {
    ComboAddItem(level1, Gbk(name));
    ComboAddItem(level2, Gbk(name));
  }
  ComboSetCurrentItem(level1, 1);
  ComboSetCurrentItem(level2, 2);
}

void OnProcessComboMouseUp(MainWindow& window) {
  ComboDropDown(*window.Find<QComboBox>("组合框EX进程"));
}

void OnLevel1ComboMouseUp(MainWindow& window) {
  ComboDropDown(*window.Find<QComboBox>("组合框EX一级遍历"));
}

void OnLevel2ComboMouseUp(MainWindow& window) {
  ComboDropDown(*window.Find<QComboBox>("组合框EX二级遍历"));
}

}  // namespace velmora::window

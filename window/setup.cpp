/*
 * Builds the window's first state once the frame message arrives: OnMainWindowCreated only queues
 * that message, and OnFrameReadyMessage does the set-up. That set-up fills the process list, the
 * three control tables, both result lists' columns, the ring styles and the two level combos. The
 * control tables are read later by handlers such as the search mode clicks. The second list gets
 * its own cell-text function, so its cells are computed from each copied row.
 */
#include "window/setup.h"

#include <QComboBox>

#include "state/globals.h"
#include "window/combo_items.h"
#include "window/frame_control.h"
#include "window/logic/chain_expression.h"
#include "window/logic/warning_texts.h"
#include "window/main_window.h"
#include "window/process_list.h"
#include "window/result_lists.h"
#include "window/ring_progress.h"
#include "window/search_results.h"
#include "window/texts.h"

namespace velmora::window {
namespace {

template <std::size_t N>
void FillTable(state::ControlRefTable<N>& table, const MainWindow& window,
               const std::array<std::string_view, N>& names) {
  // The tables count from 1, so slot k takes names[k - 1]; all N names fill the N slots.
  for (std::size_t k = 1; k <= N; ++k) table.Set(k, window.Find<QWidget>(names[k - 1]));
}

void AppendResultColumns(ResultListView& list) {
  for (const ResultColumn& column : kResultColumns) {
    list.AppendColumn({.title = Gbk(column.title),
                       .width = column.width,
                       .minimumWidth = column.minimumWidth,
                       .titleAlignment = Qt::AlignHCenter,
                       .cellAlignment = column.centred ? Qt::AlignHCenter : Qt::AlignLeft});
  }
  // Asks for a repaint of the list's cell area once all ten columns are in.
  list.viewport()->update();
}

}  // namespace

void OnMainWindowCreated(MainWindow& window) {
  window.Find<FrameControl>(kTitleFrame)->PostFrameMessage();
}

void OnFrameReadyMessage(MainWindow& window) {
  RefreshProcessList(window);
  // A worker never draws: whatever it changes reaches the widgets through the window thread, so
  // only the numeric-reference display needs switching on here.
  SetNumericRefDecoding(true);
  window.setWindowIcon(QIcon(window.Find<FrameControl>(kTitleFrame)->Picture()));
  FillTable(state::OffsetEditTable, window, kOffsetBoxes);
  FillTable(state::ViewRadioTable, window, kViewRadios);
  FillTable(state::ModeRadioTable, window, kModeRadios);
  AppendResultColumns(TraversalList(window));
  AppendResultColumns(SearchList(window));
  // Only the second list gets this function. Its column 1 is the copied chain, and columns 2 to 10
  // are made from the copied bytes.
  SearchList(window).Model().SetCellTextFunction(&SearchResultCellText);
  window.Find<RingProgress>(kProgressRing)->SetStyle(RingProgressStyle);
  window.Find<RingProgress>(kProgressBackRing)->SetStyle(RingProgressStyle);
  QComboBox& level1 = *window.Find<QComboBox>(kLevel1Combo);
  QComboBox& level2 = *window.Find<QComboBox>(kLevel2Combo);
  // Both combos get the same names in the same order, numbered from 1.
  for (int level = 1; level <= kLevelCount; ++level) {
    ComboAddItem(level1, std::string(LevelName(level)));
    ComboAddItem(level2, std::string(LevelName(level)));
  }
  // The items count from 1, as the loop added them, so level1 starts on the first level name and
  // level2 on the second.
  ComboSetCurrentItem(level1, 1);
  ComboSetCurrentItem(level2, 2);
}

void OnProcessComboMouseUp(MainWindow& window) {
  ComboDropDown(*window.Find<QComboBox>(kProcessCombo));
}

void OnLevel1ComboMouseUp(MainWindow& window) {
  ComboDropDown(*window.Find<QComboBox>(kLevel1Combo));
}

void OnLevel2ComboMouseUp(MainWindow& window) {
  ComboDropDown(*window.Find<QComboBox>(kLevel2Combo));
}

}  // namespace velmora::window

#pragma once

// The window's set-up, applied once the window and its controls stand: the process list, the
// numeric-reference display, the icon, the control tables, the list columns, the ring style and
// the level names with their default levels. Also the handlers that open a combo box's list when
// the left button is released on it.

#include <array>
#include <string_view>

#include "window/result_list_model.h"

namespace velmora::window {

class MainWindow;

// A column of the result lists: its title, its start and minimum widths, how its cells align.
struct ResultColumn {
  std::u16string_view title;
  int width;
  int minimumWidth;
  bool centred;  // cell texts centred; left-aligned otherwise
};

// The ten columns of both result lists: the chain, then the nine value views.
inline constexpr std::array<ResultColumn, 10> kResultColumns = {{
    {u"地址", 150, 100, false},
    {u"单字节", 100, 100, false},
    {u"双字节", 100, 100, false},
    {u"四字节", 100, 100, false},
    {u"八字节", 100, 100, false},
    {u"小数型", 100, 100, false},
    {u"双精小数", 100, 100, false},
    {u"字节数组", 105, 105, true},
    {u"ASCII", 100, 100, false},
    {u"UNICODE", 100, 100, false},
}};

// Queues the frame message, whose arrival runs the set-up as the loop's first work.
void OnMainWindowCreated(MainWindow& window);
void OnFrameReadyMessage(MainWindow& window);
void OnProcessComboMouseUp(MainWindow& window);
void OnLevel1ComboMouseUp(MainWindow& window);
void OnLevel2ComboMouseUp(MainWindow& window);

}  // namespace velmora::window

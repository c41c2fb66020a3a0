#pragma once

// The watch panel 窗口EX2: a row of the first result list put under watch by a right
// double-click, and the nine value views of the eight bytes at its address, refreshed by the
// timer 时钟1 at the period the user typed. Every handler runs on the window thread.
//
// The watch reads at its own copy of the watched row's expression (state::WatchedExpression),
// never at the traversal's working text, so a traversal that runs or has run meanwhile leaves
// the watched address as 编辑框EX监视地址 shows it. It reads in the process of the last
// traversal (state::TargetProcessId).

#include "window/control_names.h"

namespace velmora::window {

class MainWindow;

// Puts the row under watch: selects it, shows its chain in the address box, and shows the panel.
// The refresh keeps its state; a running one reads the new address from its next expiry on.
void OnTraversalListRightDoubleClick(MainWindow& window, int row, int column);
// Ticked, starts the refresh at the typed period once a row is watched; unticked, stops it.
void OnWatchToggled(MainWindow& window);
// Reads the eight bytes at the watched address and fills the nine value boxes.
void OnWatchTimer(MainWindow& window);
// Selects the watched row and scrolls it to the top of the list.
void OnLocateWatchedRowClick(MainWindow& window);
// Shows or hides the panel as 选择框EX显示监视 says.
void OnShowWatchPanelToggled(MainWindow& window);
// The panel's close button (1) hides it and clears 选择框EX显示监视.
void OnWatchPanelButtonDown(MainWindow& window, int button);

}  // namespace velmora::window

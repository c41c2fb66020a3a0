#pragma once

// What the two result lists do with the mouse: a left double-click copies a cell to the
// clipboard, a right click on a search result leads back to the row it was copied from, and the
// mouse entering a list gives it the keyboard focus. Every handler runs on the window thread;
// rows and columns are numbered from 1.

#include <string>

namespace velmora::window {

class MainWindow;

// Puts the text on the clipboard as the user sees it (its GBK bytes as Unicode).
void CopyTextToClipboard(const std::string& text);

void OnTraversalListDoubleClick(MainWindow& window, int row, int column);
void OnSearchListDoubleClick(MainWindow& window, int row, int column);
// Selects the search result's source row alone in the first list and scrolls it to the top,
// selects the clicked row alone and shows the page "遍历结果". Once a new traversal has
// replaced the list the result was copied from, it selects the clicked row alone, no row of the
// first list, and says so in a warning box.
void OnSearchListRightClick(MainWindow& window, int row, int column);
void OnTraversalListMouseEnter(MainWindow& window);
void OnSearchListMouseEnter(MainWindow& window);

}  // namespace velmora::window

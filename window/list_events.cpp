/*
 * Handles the mouse on the two result lists, all on the window thread. A double-click passes the
 * cell's text through ClipboardText, which rewrites only column 10, and puts it on the clipboard.
 * Entering a list gives it the focus. A right click on a search result follows the row number kept
 * in its column 1 back into the traversal list. It trusts that number only while the traversal
 * model's Generation still equals the searchSource the window's JobState kept when the search
 * copied its rows.
 */
#include "window/list_events.h"

#include <QClipboard>
#include <QGuiApplication>

#include "window/list_operations.h"
#include "window/logic/clipboard_text.h"
#include "window/logic/warning_texts.h"
#include "window/main_window.h"
#include "window/message_boxes.h"
#include "window/result_lists.h"
#include "window/tab_control.h"
#include "window/texts.h"

namespace velmora::window {
namespace {

constexpr int kTraversalPage = 1;

void CopyCell(const ResultListView& list, int row, int column) {
  CopyTextToClipboard(ClipboardText(ListCellText(list, row, column), column));
}

}  // namespace

void CopyTextToClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToDisplay(text));
}

void OnTraversalListDoubleClick(MainWindow& window, int row, int column) {
  CopyCell(TraversalList(window), row, column);
}

void OnSearchListDoubleClick(MainWindow& window, int row, int column) {
  CopyCell(SearchList(window), row, column);
}

void OnSearchListRightClick(MainWindow& window, int row, int /*column*/) {
  ResultListView& traversalList = TraversalList(window);
  ResultListView& searchList = SearchList(window);
  if (traversalList.Model().Generation() != window.Jobs().searchSource) {
    // The kept number would name a row of another traversal, another chain.
    traversalList.clearSelection();
    ListSelectRow(searchList, row);
    ShowMessageBox(window, WarningBox(kSourceListGoneText));
    return;
  }
  // ListCellValue gives the kept sourceRow, or 0 for a row the search list lacks; with 0,
  // ListSelectRow clears the traversal selection and ListScrollToRow does nothing.
  const int source = ListCellValue(searchList, row, 1);
  ListSelectRow(traversalList, source);
  ListSelectRow(searchList, row);
  ListScrollToRow(traversalList, source);
  window.Find<TabControl>(kResultTabs)->SetCurrentPage(kTraversalPage);
}

void OnTraversalListMouseEnter(MainWindow& window) {
  TraversalList(window).setFocus();
}

void OnSearchListMouseEnter(MainWindow& window) {
  SearchList(window).setFocus();
}

}  // namespace velmora::window

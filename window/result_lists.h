#pragma once

// The window's two result lists: the traversal's rows on the first page of the tab, the search's
// copies on the second.

#include "window/main_window.h"
#include "window/result_list_view.h"

namespace velmora::window {

inline ResultListView& TraversalList(const MainWindow& window) {
  return *window.Find<ResultListView>(kTraversalList);
}

inline ResultListView& SearchList(const MainWindow& window) {
  return *window.Find<ResultListView>(kSearchList);
}

}  // namespace velmora::window

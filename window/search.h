#pragma once

// The search within the results: the rows of the first list whose view matches the search boxes
// in the chosen mode are copied into the second list, on a worker of their own. The view and the
// mode hold for the whole run; the box texts are read at every comparison, so an edit made
// during a search counts from the next row on.

#include <cstdint>
#include <functional>

namespace velmora::window {

class MainWindow;

// Click on 按钮EX开始搜索: starts RunSearch on the search worker, unless a worker runs already.
void OnStartSearchClick(MainWindow& window);
// The search worker's start routine: RunSearch.
void SearchThreadMain(MainWindow& window);
// The whole search, on the search worker.
void RunSearch(MainWindow& window);

// Clicks on the mode radio buttons: only the range mode enables the maximum box, and it keeps the
// views 字节数组, ASCII and UNICODE out (a checked one gives way to 单字节).
void OnEqualModeClick(MainWindow& window);
void OnExcludeModeClick(MainWindow& window);
void OnFuzzyModeClick(MainWindow& window);
void OnBetweenModeClick(MainWindow& window);

// For tests that hold a search midway or make it fail there: called on the search worker after
// each row it has examined, with the row's number. None by default; set only while no search runs.
void SetSearchRowProbe(std::function<void(std::int32_t row)> probe);

// Publishes the two search boxes' texts (JobState::searchBoxes) now and at every change, for the
// search worker to read. Window thread, once per window.
void PublishSearchBoxTexts(MainWindow& window);

}  // namespace velmora::window

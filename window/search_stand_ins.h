#pragma once

// The workers' shared display and stop handling as the search uses them.

#include <functional>
#include <string_view>

namespace velmora::window {

class MainWindow;

// Flips the controls between the idle state and the search's running state; ProgressDone := 0.
// Window thread.
void ToggleSearchControls(MainWindow& window);
// Counts a row; the display moves at whole percentages. Worker.
void AdvanceProgress(MainWindow& window);
// Click on 按钮EX停止搜索: asks the worker to stop and puts the controls back to idle at once.
void OnStopSearchClick(MainWindow& window);

// Shows a modal warning and returns once it is closed. Worker.
void ShowMessageBox(MainWindow& window, std::string_view title, std::string_view message);
// Tests replace the modal box (window thread); an empty function restores it.
using MessageBoxFunction = std::function<void(std::string_view title, std::string_view message)>;
void SetMessageBoxFunction(MessageBoxFunction function);

}  // namespace velmora::window

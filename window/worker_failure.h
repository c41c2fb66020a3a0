#pragma once

// A worker that fails (an allocation refused while a run holds millions of rows, or any other
// exception) ends its run as a stop ends it: the rows already listed stay, the window is idle
// again, and a warning box says why. The program goes on.

#include <exception>
#include <string>

namespace velmora::window {

class MainWindow;

// The warning's text, GBK: "内存不足" for an allocation refused, the exception's own text
// otherwise ("未知错误" for one that has none).
std::string FailureText(const std::exception_ptr& failure);

// On the worker that failed, in place of the rest of its job: ends the run and shows the
// warning, waiting for its answer.
void EndFailedRun(MainWindow& window, const std::exception_ptr& failure);

}  // namespace velmora::window

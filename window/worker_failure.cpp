#include "window/worker_failure.h"

#include <new>
#include <stdexcept>

#include "window/logic/warning_texts.h"
#include "window/main_window.h"
#include "window/message_boxes.h"
#include "window/result_lists.h"
#include "window/run_controls.h"
#include "window/workers.h"

namespace velmora::window {

std::string FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return std::string(kOutOfMemoryText);
  } catch (const std::exception& exception) {
    const std::string text = exception.what();
    return text.empty() ? std::string(kUnknownFailureText) : text;
  } catch (...) {
    return std::string(kUnknownFailureText);
  }
}

void EndFailedRun(MainWindow& window, const std::exception_ptr& failure) {
  // As the stop button does, unless a stop has ended the run already. Calls run in the order
  // posted, so the appends the worker posted before it failed are in the list by then.
  PostToWindow([&window] {
    const RunState job = window.Jobs().run;
    if (job == RunState::kIdle) return;
    (job == RunState::kTraversal ? TraversalList(window) : SearchList(window)).Redraw();
    LeaveRunning(window, job);
  });
  ShowMessageBoxFromWorker(window, {.title = std::string(kWarningTitle),
                                    .message = FailureText(failure),
                                    .buttons = {std::string(kConfirmCaption)}});
}

}  // namespace velmora::window

#pragma once

// The workers' side of the window: at most one worker runs at a time, and a worker reaches the
// widgets only through the window thread, in order.
//
//   PostToWindow([&window, text] { ...write a control... });      // a write, queued
//   int n = CallOnWindow([&window] { return ...read... });        // a read, waits for it
//   auto answer = std::make_shared<WindowAnswer>();                // an answer that comes later,
//   PostToWindow([answer] { ...open a box; answer->Give(b)... });  //   e.g. a message box's
//   std::optional<int> button = answer->Wait();                    //   button
//
// A worker ends at a stop point once StopRequested is set: it clears the flag and returns.
//
// The calls travel through a queue of our own under a std::mutex, and Qt only carries a wake-up
// that holds nothing: Qt's own locks are invisible to ThreadSanitizer, ours are not.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace velmora::window {

// Starts job on a new thread kept in `handle` (TraversalThread or SearchThread) unless a worker
// runs already; returns false when it was refused. Should the job throw, `failed` runs on the
// worker in place of the rest of it, given what was thrown: the worker's edge, where a failure
// (an allocation refused while a run holds millions of rows) ends the run, not the program.
// Window thread only.
bool StartWorker(std::thread& handle, std::function<void()> job,
                 std::function<void(const std::exception_ptr&)> failed = {});
// True from a start until the window thread has run every call the job posted. Window thread.
bool WorkerRunning();
// Asks a running worker to stop, ends every wait for a WindowAnswer, lets the window thread serve
// the worker's calls until it has returned, and joins both worker threads. Window thread only.
void StopAndJoinWorkers();

// Queues a call for the window thread; calls run in the order posted. Whatever the call refers
// to must outlive the worker: the window joins its workers before it goes.
void PostToWindow(std::function<void()> call);

// Runs a call on the window thread and waits for its result (at once when already there).
template <typename Function>
auto CallOnWindow(Function&& function) -> std::invoke_result_t<Function>;

// An answer the window thread gives a worker later. Shared between the two (std::shared_ptr),
// since a wait may end before the answer comes.
class WindowAnswer {
 public:
  // Window thread.
  void Give(int answer);
  // Worker: the answer, or nullopt once StopAndJoinWorkers has begun, so a window that closes
  // never waits for a worker that waits for it.
  std::optional<int> Wait();

 private:
  std::optional<int> answer_;
};

namespace detail {

bool OnWindowThread();

// The result of a call run on the window thread, handed to the waiting worker.
template <typename Result>
class CallResult {
 public:
  template <typename Function>
  void Run(Function& function) {
    if constexpr (std::is_void_v<Result>) {
      function();
      Set();
    } else {
      auto value = function();
      Set(std::move(value));
    }
  }
  auto Take() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
    if constexpr (!std::is_void_v<Result>) return std::move(*value_);
  }

 private:
  template <typename... Value>
  void Set(Value&&... value) {
    std::lock_guard lock(mutex_);
    if constexpr (sizeof...(Value) == 1) value_.emplace(std::forward<Value>(value)...);
    finished_ = true;
    done_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value_{};
};

}  // namespace detail

template <typename Function>
auto CallOnWindow(Function&& function) -> std::invoke_result_t<Function> {
  using Result = std::invoke_result_t<Function>;
  if (detail::OnWindowThread()) return function();
  auto result = std::make_shared<detail::CallResult<Result>>();
  PostToWindow([result, &function] { result->Run(function); });
  return result->Take();
}

}  // namespace velmora::window

#pragma once

// The workers' side of the window: at most one worker runs at a time, and a worker reaches the
// widgets only through the window thread, in order.
//
//   PostToWindow(&window, [&window, text] { ...write a control... });    // a write, queued
//   int n = CallOnWindow(&window, [&window] { return ...read... });      // a read, waits
//
// A worker ends at a stop point once StopRequested is set: it clears the flag and returns.

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>

namespace velmora::window {

// Starts job on a new thread kept in `handle` (TraversalThread or SearchThread) unless a worker
// runs already; returns false when it was refused. Window thread only.
bool StartWorker(std::thread& handle, std::function<void()> job);
// True from a start until its job has returned.
bool WorkerRunning();
// Asks a running worker to stop, lets the window thread serve its calls until it has returned,
// and joins both worker threads; a stop request left unanswered is cleared. Window thread only.
void StopAndJoinWorkers();

// Queues a call on the thread of `context` (the window): calls run in the order posted.
template <typename Function>
void PostToWindow(QObject* context, Function&& function) {
  QMetaObject::invokeMethod(context, std::forward<Function>(function), Qt::QueuedConnection);
}

// Runs a call on the window thread and waits for its result. Never from the window thread.
template <typename Function>
auto CallOnWindow(QObject* context, Function&& function) {
  using Result = std::invoke_result_t<Function>;
  if constexpr (std::is_void_v<Result>) {
    QMetaObject::invokeMethod(context, std::forward<Function>(function),
                              Qt::BlockingQueuedConnection);
  } else {
    Result result{};
    QMetaObject::invokeMethod(context, std::forward<Function>(function),
                              Qt::BlockingQueuedConnection, &result);
    return result;
  }
}

}  // namespace velmora::window

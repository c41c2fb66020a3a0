#include "window/workers.h"

#include <QCoreApplication>
#include <QObject>
#include <atomic>
#include <chrono>
#include <deque>

#include "state/globals.h"

namespace velmora::window {
namespace {

// The calls workers posted, run on the window thread in order.
class WindowCallQueue : public QObject {
  Q_OBJECT

 public:
  explicit WindowCallQueue(QObject* parent) : QObject(parent) {}

  void Push(std::function<void()> call) {
    bool wake = false;
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(std::move(call));
      wake = !wakeQueued_;
      wakeQueued_ = true;
    }
    pushed_.notify_one();
    // By name, so the wake-up carries nothing built here across the threads.
    if (wake) QMetaObject::invokeMethod(this, "RunPending", Qt::QueuedConnection);
  }

  // Runs what was queued when the wake-up came; later calls bring a wake-up of their own, so a
  // worker that posts without pause never holds the event loop.
  Q_INVOKABLE void RunPending() {
    std::deque<std::function<void()>> calls;
    {
      std::lock_guard lock(mutex_);
      calls.swap(calls_);
      wakeQueued_ = false;
    }
    for (auto& call : calls) call();
  }

  // Waits until a call is queued, or for `patience` at most, and runs what is queued; for the
  // window thread while it waits for a worker to return.
  void WaitAndRunPending(std::chrono::milliseconds patience) {
    {
      std::unique_lock lock(mutex_);
      pushed_.wait_for(lock, patience, [this] { return !calls_.empty(); });
    }
    RunPending();
  }

 private:
  std::mutex mutex_;
  std::condition_variable pushed_;
  std::deque<std::function<void()>> calls_;
  bool wakeQueued_ = false;
};

std::atomic<bool> workerRunning{false};
std::thread::id windowThread;
WindowCallQueue* callQueue = nullptr;

// Made on the window thread by the first start, so its wake-ups run there.
WindowCallQueue& CallQueue() {
  if (callQueue == nullptr) {
    windowThread = std::this_thread::get_id();
    callQueue = new WindowCallQueue(QCoreApplication::instance());
    QObject::connect(callQueue, &QObject::destroyed, [] { callQueue = nullptr; });
  }
  return *callQueue;
}

// What WindowAnswer waits on, and whether StopAndJoinWorkers has ended every such wait.
std::mutex answerMutex;
std::condition_variable answerChanged;
bool joining = false;

void JoinIfDone(std::thread& thread) {
  if (thread.joinable()) thread.join();
}

}  // namespace

namespace detail {

bool OnWindowThread() {
  return callQueue == nullptr || std::this_thread::get_id() == windowThread;
}

}  // namespace detail

bool StartWorker(std::thread& handle, std::function<void()> job,
                 std::function<void(const std::exception_ptr&)> failed) {
  if (workerRunning.exchange(true)) return false;
  CallQueue();
  // The earlier workers have returned; their threads are joined before the handle is reused.
  JoinIfDone(state::TraversalThread);
  JoinIfDone(state::SearchThread);
  handle = std::thread([job = std::move(job), failed = std::move(failed)] {
    try {
      job();
    } catch (...) {
      if (failed) failed(std::current_exception());
    }
    // Once the window thread has run every call of the job, the run is over. No stop can be
    // requested after that (the stop buttons went back to disabled in an earlier call), so one
    // left unanswered there is cleared and never reaches the next run.
    PostToWindow([] {
      state::StopRequested.store(false);
      workerRunning.store(false);
    });
  });
  return true;
}

bool WorkerRunning() {
  return workerRunning.load();
}

void StopAndJoinWorkers() {
  if (workerRunning.load()) state::StopRequested.store(true);
  {
    std::lock_guard lock(answerMutex);
    joining = true;
  }
  answerChanged.notify_all();
  // The worker may be waiting for a call on this thread; serving calls until it has returned
  // lets it reach its stop point. The calls are taken from the queue itself, not through Qt's
  // wake-up: on Windows, processEvents(WaitForMoreEvents) delivers the posted wake-up and then
  // waits on for another event, so once the worker's last call had run the window thread slept
  // until something else happened, forever on a window nobody touches. Qt's own events are
  // served in between, as they come.
  while (workerRunning.load()) {
    CallQueue().WaitAndRunPending(std::chrono::milliseconds(20));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  JoinIfDone(state::TraversalThread);
  JoinIfDone(state::SearchThread);
  {
    std::lock_guard lock(answerMutex);
    joining = false;
  }
  state::StopRequested.store(false);
}

void PostToWindow(std::function<void()> call) {
  CallQueue().Push(std::move(call));
}

void WindowAnswer::Give(int answer) {
  {
    std::lock_guard lock(answerMutex);
    answer_ = answer;
  }
  answerChanged.notify_all();
}

std::optional<int> WindowAnswer::Wait() {
  std::unique_lock lock(answerMutex);
  answerChanged.wait(lock, [this] { return answer_.has_value() || joining; });
  return answer_;
}

}  // namespace velmora::window

#include "workers.moc"
